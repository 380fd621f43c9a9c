#pragma once
// The media command layer: takes the game's command strings as written and answers as the game
// expects (0 on success, 263 when the device is not open, the mode text for a status query). The
// MIDI player behind it makes the sound.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/midi_player.h"

namespace orun {

constexpr int kMciErrFileNotFound = 275;
constexpr int kMciErrDeviceNotOpen = 263;
constexpr int kMciErrUnrecognized = 261;
constexpr int kMciErrBadFile = 296;

struct MciLogEntry {
  uint32_t t = 0;
  std::string command;
  int result = 0;
};

class Mci {
 public:
  // The clock stamps the log entries.
  void SetClock(std::function<uint32_t()> clock) { clock_ = std::move(clock); }
  // Sends one command; `reply` receives the text answer of a status query.
  int Send(const std::string& command, std::string* reply = nullptr);

  bool IsOpen() const { return open_; }
  const std::string& OpenPath() const { return path_; }
  bool Playing() const { return open_ && player_.Mode() == "playing"; }
  const std::vector<MciLogEntry>& Log() const { return log_; }
  // Why the last open failed ("" after a good one), for the state.
  const std::string& LastError() const { return lastError_; }
  // Why the music cannot be heard ("" when it can): no soundfont, no synthesizer.
  std::string SilenceReason() const { return player_.SilenceReason(); }

  MidiPlayer& Player() { return player_; }

 private:
  int Execute(const std::string& command, std::string* reply);

  std::function<uint32_t()> clock_;
  std::vector<MciLogEntry> log_;
  bool open_ = false;
  std::string path_;
  std::string lastError_;
  MidiPlayer player_;
};

}  // namespace orun
