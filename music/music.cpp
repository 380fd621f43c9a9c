/*
 * Plays background music through the mci layer. RequestPiece maps a piece number to a track name,
 * closes any open track, opens the file TrackPath builds in the GM or GS folder and plays it. It
 * then arms a 3-second timer, whose MusicPollTick reopens and replays the track once it reports
 * stopped. MidiClosed records whether the device was left closed, and MidiNoLoop keeps pieces 13
 * and 14 from restarting. The mode comes from MidiFile in Orun.ini, read at start-up after an
 * optional first-run dialog and again after the settings dialog.
 */
#include "music/music.h"

#include <cstdio>
#include <cstdlib>

#include "audio/synth.h"
#include "base/ini_file.h"
#include "core/data_files.h"
#include "core/flags.h"
#include "core/game.h"
#include "core/user_files.h"
#include "core/waits.h"
#include "music/music_setup.h"

namespace orun {

namespace {

// Indexed by piece number; 0 and 2 have no file.
constexpr const char* kPieces[] = {"",      "Battle", "",        "Rememb", "Fourth",  "Open",
                                   "Gostcore", "Erision", "Second", "Third", "Uturogi", "Ancient",
                                   "First", "Staffroll", "Overture", "Lastbattle"};

void Send(Game& g, const std::string& command) { g.mci.Send(command); }

int SendOpen(Game& g) { return g.mci.Send("open \"" + TrackPath(g) + "\" type MPEGVideo alias midifile"); }

WindowTimer& PollTimer(Game& g) {
  WindowTimer* t = g.ui.FindTimer("MusicPoll");
  // Made on first use and found by name afterwards, so every request shares one timer.
  if (!t) t = &g.ui.AddTimer("MusicPoll", 3000, [&g] { MusicPollTick(g); });
  return *t;
}

bool KnownChoice(const std::string& v) { return v == "GM" || v == "GS" || v == "0"; }

}  // namespace

std::string PieceName(int n) {
  if (n < 0 || n > 15) return "";
  return kPieces[n];
}

std::string TrackPath(Game& g) {
  std::string folder, suffix;
  if (g.state.MidiMode == MusicFiles::GM) {
    folder = "MidiGM";
    suffix = "_GM.mid";
  } else if (g.state.MidiMode == MusicFiles::GS) {
    folder = "MidiGS";
    suffix = "_GS.mid";
  } else {
    return "";
  }
  std::string dir = FindFileNoCase(g.sys.AppDir, folder);
  if (dir.empty()) dir = g.sys.AppDir + folder;
  std::string file = FindFileNoCase(dir, g.state.TrackName + suffix);
  // Both lookups ignore case. When the file is not found, the path is built anyway, so the open
  // fails. For example, GS and "Battle" look for Battle_GS.mid in MidiGS.
  return file.empty() ? dir + "/" + g.state.TrackName + suffix : file;
}

void RequestPiece(Game& g, int n) {
  g.music.MidiNoLoop = false;
  // MusicOn is rewritten from the mode on each request, so with no music chosen the request only
  // clears it and returns.
  g.state.Flags[flag::MusicOn] = g.state.MidiMode != MusicFiles::None ? 1 : 0;
  if (g.state.Flags[flag::MusicOn] == 0) return;
  // The poll timer is off while the track changes, so a tick cannot restart a track that is being
  // closed.
  g.ui.EnableTimer(PollTimer(g), false);
  g.state.TrackName = "";
  if (n == 13 || n == 14) g.music.MidiNoLoop = true;
  // Piece 2 and out-of-range numbers warn and leave TrackName empty; like piece 0, that stops and
  // closes the music below.
  if (n == 2 || n > 15 || n < 0) {
    g.backend.MessageBox("曲データがありません。", "ミルファーン", MbIcon::None, MbButtons::Ok);
  } else {
    g.state.TrackName = PieceName(n);
  }
  if (g.state.TrackName.empty()) {
    Send(g, "stop midifile ");
    Send(g, "close midifile");
    g.music.MidiClosed = true;
    return;
  }
  // The device must be closed before opening again, since a second open fails while the alias is
  // held.
  if (!g.music.MidiClosed) {
    Send(g, "stop midifile ");
    Send(g, "close midifile");
  }
  // The open's result is not checked. If it failed, play fails too and the poll tick finds the
  // device not open and does nothing.
  SendOpen(g);
  PumpEvents(g);
  Send(g, "play midifile");
  PumpEvents(g);
  g.music.MidiClosed = false;
  if (std::string why = MusicSilence(g); !why.empty() && !g.music.SilenceTold) {
    // Once a run: the player hears nothing and should know why.
    std::fprintf(stderr, "orun: the music cannot be heard: %s\n", why.c_str());
    g.music.SilenceTold = true;
  }
  WindowTimer& timer = PollTimer(g);
  timer.interval = 3000;
  g.ui.EnableTimer(timer, true);
}

void MusicPollTick(Game& g) {
  if (g.music.MidiClosed || g.state.Flags[flag::MusicOn] == 0 || g.music.MidiNoLoop) return;
  std::string reply;
  if (g.mci.Send("status midifile mode", &reply) == kMciErrDeviceNotOpen) return;
  // Only the first seven characters, upper-cased, are compared, so "stopped" matches.
  std::string head = reply.substr(0, 7);
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (head != "STOPPED") return;
  // A finished track is restarted from its beginning by closing and reopening it.
  Send(g, "stop midifile ");
  Send(g, "close midifile");
  SendOpen(g);
  Send(g, "play midifile");
}

void MusicStartupProbe(Game& g) {
  // Opens Battle in GM mode once and closes it if the open succeeded. MidiMode and TrackName are
  // left set, and MidiClosed is true either way.
  g.state.MidiMode = MusicFiles::GM;
  g.state.TrackName = "Battle";
  if (SendOpen(g) == 0) {
    Send(g, "stop midifile ");
    Send(g, "close midifile");
  }
  g.music.MidiClosed = true;
}

void ReadMusicChoice(Game& g) {
  std::string v = IniRead(SettingsFile(g), "ORUN", "MidiFile", "99");
  // A missing key reads as "99", which is not a known value, so it becomes GS.
  if (!KnownChoice(v)) v = "GS";
  g.state.MidiMode = v == "0" ? MusicFiles::None : v == "GM" ? MusicFiles::GM : MusicFiles::GS;
}

std::string MusicSilence(Game& g) {
  if (g.state.MidiMode == MusicFiles::None) return "";
  if (std::string problem = g.backend.AudioProblem(); !problem.empty()) return problem;
  return g.mci.SilenceReason();
}

std::string SoundFontInUse(Game& g) { return g.mci.Player().SoundFont(); }

void MusicStartupChoice(Game& g) {
  // ORUN_SOUNDFONT, else [MIDI] SoundFont of Orun.ini, chooses the soundfont.
  const char* fromEnvironment = std::getenv("ORUN_SOUNDFONT");
  std::string configured = fromEnvironment && *fromEnvironment
                               ? fromEnvironment
                               : IniRead(SettingsFile(g), "MIDI", "SoundFont", "");
  g.mci.Player().SetSoundFont(ChooseSoundFont(configured));
  std::string v = IniRead(SettingsFile(g), "ORUN", "MidiFile", "99");
  // An unknown or missing value shows the first-start dialog before the choice is read. If that
  // dialog is closed without its button, nothing is written and the read falls back to GS.
  if (!KnownChoice(v)) ShowMusicSetup(g, false);
  ReadMusicChoice(g);
}

void ShowMusicSetup(Game& g, bool settings) {
  MusicSetup form(g, settings);
  form.Run();
}

void MusicSettings(Game& g) {
  MusicFiles before = g.state.MidiMode;
  ShowMusicSetup(g, true);
  ReadMusicChoice(g);
  // Only a change of mode touches the music: a file mode replays the current piece from its
  // folder, while no music stops and closes the device.
  if (g.state.MidiMode == before) return;
  if (g.state.MidiMode != MusicFiles::None) {
    RequestPiece(g, g.state.Flags[flag::MusicPiece]);
  } else {
    Send(g, "stop midifile ");
    Send(g, "close midifile");
    g.music.MidiClosed = true;
  }
}

}  // namespace orun
