/*
 * Fills the version list, then shows the version panel and waits in a nested loop until its back
 * button sets a local flag. The list holds the game, engine and build date, one row per backend
 * library line, the synthesizer library and whether music sounds. The panel that was showing
 * before is then shown again, so the box can be opened from another panel without losing it.
 */
#include "app/version_panel.h"

#include "audio/synth.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/waits.h"
#include "music/music.h"
#include "screen/panels.h"

#ifndef ORUN_VERSION
#define ORUN_VERSION "0.0.0"
#endif

namespace orun {

void ShowVersionPanel(Game& g) {
  MainWindow& w = g.win;
  ListBox& list = *w.VersionList;
  list.ClearItems();
  list.AddItem("ゲーム\tミルファーン");
  list.AddItem("エンジン\tOrun " ORUN_VERSION);
  list.AddItem("ビルド日付\t" __DATE__);
  for (const std::string& line : g.backend.LibraryVersions()) {
    // Each library line is split at its first space into name and version columns; a line without
    // a space gets an empty version.
    size_t space = line.find(' ');
    list.AddItem(line.substr(0, space) + "\t" + (space == std::string::npos ? "" : line.substr(space + 1)));
  }
  list.AddItem("FluidSynth\t" + SynthLibraryVersion());
  std::string silence = MusicSilence(g);
  list.AddItem("音楽\t" + (silence.empty() ? SoundFontInUse(g) : "鳴りません（" + silence + "）"));
  list.AddItem("フォント\tIPAゴシック（IPAフォントライセンス）");
  list.AddItem("シナリオ・絵・音楽\tOrun 開発チーム");

  bool closed = false;
  w.VersionBack->Click = [&g, &closed] {
    if (g.state.UiLock == 1) return;
    g.win.VersionPanel->visible = false;
    closed = true;
  };
  PictureBox* previous = g.panels.PanelBox;
  PanelId previousNo = g.panels.PanelNo;
  g.panels.PanelBox = w.VersionPanel;
  OpenPanel(g, PanelId::Version);
  w.VersionPanel->Print(g.ui, "バージョン情報");
  WaitUntil(g, [&closed] { return closed; });
  w.VersionBack->Click = nullptr;
  // Back to the panel the version box was opened from.
  g.panels.PanelBox = previous;
  if (previous && previous->visible) ShowPreparedPanel(g, previousNo);
}

}  // namespace orun
