/*
 * Builds and runs the modal music set-up dialog. It has three option buttons for GS files, GM
 * files or no music, an information note, notes on the sound module, and one button that writes
 * the choice to MidiFile in Orun.ini. With `settings`, the captions change and the option matching
 * MidiMode is ticked; at first start none is ticked. Run focuses the button and blocks until the
 * button, or closing the window, sets modalDone.
 */
#include "music/music_setup.h"

#include "base/ini_file.h"
#include "core/game.h"
#include "core/user_files.h"

namespace orun {

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 330;

template <class T>
T* Place(Control& parent, const char* name, int x, int y, int w, int h, const char* caption = "") {
  auto* c = parent.Make<T>(name);
  c->left = x;
  c->top = y;
  c->width = w;
  c->height = h;
  c->caption = caption;
  c->font = FontSpec{9, false, false};
  return c;
}

}  // namespace

MusicSetup::MusicSetup(Game& game, bool settings) : game_(game) {
  form.width = kWidth;
  form.height = kHeight;
  form.caption = "ミルファーン　音楽環境初期設定";

  auto* choice = Place<Frame>(form, "MusicChoice", 10, 8, 420, 92, "MIDI音楽演奏の設定");
  choice->tabIndex = 1;
  UseGS = Place<OptionButton>(*choice, "UseGS", 16, 22, 380, 20, "GS音源用ファイルを使用する。");
  UseGM = Place<OptionButton>(*choice, "UseGM", 16, 44, 380, 20, "GM音源用ファイルを使用する。");
  NoMusic = Place<OptionButton>(*choice, "NoMusic", 16, 66, 380, 20, "MIDI音楽演奏をしない。");
  UseGS->tabIndex = 1;
  UseGM->tabIndex = 2;
  NoMusic->tabIndex = 3;

  auto* note = Place<Frame>(form, "Note", 10, 106, 420, 64);
  note->tabIndex = 2;
  // The note's icon is a filled blue circle with an "i" label laid over it at the same x.
  auto* icon = Place<Shape>(*note, "NoteIcon", 12, 18, 32, 32);
  icon->shape = Shape::Kind::Ellipse;
  icon->filled = true;
  icon->fillColor = Rgb(0, 64, 200);
  icon->borderColor = Rgb(0, 32, 128);
  auto* mark = Place<Label>(*note, "NoteIconMark", 12, 22, 32, 24, "i");
  mark->align = Label::Align::Centre;
  mark->foreColor = kWhite;
  mark->font = FontSpec{14, true, false};
  CurrentSetting = Place<Label>(*note, "CurrentSetting", 54, 16, 360, 18,
                                "このメニューはミルファーンの初めての起動時に表示されます。");
  SettingNote = Place<Label>(*note, "SettingNote", 54, 36, 360, 18,
                             "ゲーム中でもシステムコマンドにて設定を変更する事が出来ます。");

  auto* heading = Place<Label>(form, "SourceHeading", 14, 178, 200, 18, "MIDI音源について");
  heading->font.underline = true;
  const char* notes[] = {"ミルファーンはGS音源用に作られています。", "GSに対応していない環境では正常に音楽",
                         "演奏が出来ない事があります。", "その場合はGM用音源ファイルを使用して", "下さい。"};
  for (int i = 0; i < 5; ++i) {
    std::string name = "SourceNote" + std::to_string(1 + i);
    Place<Label>(form, name.c_str(), 24, 198 + 18 * i, 400, 18, notes[i]);
  }

  OkButton = Place<CommandButton>(form, "OkButton", 150, 294, 140, 26, "ゲーム開始");
  OkButton->tabIndex = 0;
  form.defaultButton = OkButton;
  form.focus = nullptr;

  if (settings) {
    form.caption = "ミルファーン　音楽環境設定";
    OkButton->caption = "ＯＫ";
    MusicFiles mode = game.state.MidiMode;
    if (mode == MusicFiles::None) {
      CurrentSetting->caption = "現在音楽演奏をしない設定になっています。";
      NoMusic->value = true;
    } else if (mode == MusicFiles::GM) {
      CurrentSetting->caption = "現在GM音源用ファイルを使用するように設定されています。";
      UseGM->value = true;
    } else {
      CurrentSetting->caption = "現在GS音源用ファイルを使用するように設定されています。";
      UseGS->value = true;
    }
    SettingNote->caption = "ここで音楽の設定を変更する事が出来ます。";
  }

  OkButton->Click = [this] {
    // GM is checked before no music. Anything else, including nothing ticked at first start,
    // writes GS.
    const char* value = UseGM->value ? "GM" : NoMusic->value ? "0" : "GS";
    // A failed write warns but still closes the dialog, leaving the next ReadMusicChoice to read
    // whatever the file holds.
    if (!IniWrite(WritableSettingsFile(game_), "ORUN", "MidiFile", value, game_.FailFileStep)) {
      game_.backend.MessageBox("設定ファイル Orun.ini に書き込めませんでした。", form.caption, MbIcon::Warning,
                               MbButtons::Ok);
    }
    form.modalDone = true;
  };
  // Closing the window any other way writes nothing.
  form.QueryUnload = [this] {
    form.modalDone = true;
    return false;
  };
}

void MusicSetup::Run() {
  WindowSpec desc;
  desc.title = form.caption;
  desc.width = kWidth;
  desc.height = kHeight;
  desc.centred = true;
  form.focus = nullptr;
  // Focus starts on the button, which is also the default button, so Enter accepts the current
  // choice.
  game_.ui.SetFocus(OkButton);
  game_.ui.RunModal(form, desc);
}

}  // namespace orun
