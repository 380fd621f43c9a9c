/*
 * Interprets text commands for a single MIDI device named midifile. Send runs a command and logs
 * it with its time and result. Execute parses the verb and keeps whether the device is open and
 * playing, and which file it has. Only the alias midifile is accepted, and only one open at a
 * time.
 */
#include "music/mci.h"

#include <fstream>
#include <sstream>

namespace orun {

namespace {

// A Standard MIDI File starts with an "MThd" chunk of length 6.
bool IsMidiFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[8] = {};
  // A file shorter than 8 bytes fails the read and counts as not MIDI.
  if (!in.read(head, 8)) return false;
  // The chunk length is 6 in big-endian, so bytes 4 to 7 must be 0, 0, 0, 6.
  return std::string(head, 4) == "MThd" && head[4] == 0 && head[5] == 0 && head[6] == 0 && head[7] == 6;
}

}  // namespace

int Mci::Send(const std::string& command, std::string* reply) {
  int result = Execute(command, reply);
  // Logged with the clock's time, or 0 when no clock is set, whether or not the command succeeded.
  log_.push_back({clock_ ? clock_() : 0, command, result});
  return result;
}

int Mci::Execute(const std::string& command, std::string* reply) {
  std::istringstream words(command);
  std::string verb;
  words >> verb;
  if (verb == "open") {
    // open "path" type <type> alias <name>
    size_t q1 = command.find('"');
    size_t q2 = q1 == std::string::npos ? std::string::npos : command.find('"', q1 + 1);
    if (q2 == std::string::npos) return kMciErrUnrecognized;
    std::string path = command.substr(q1 + 1, q2 - q1 - 1);
    if (command.find("alias midifile", q2) == std::string::npos) return kMciErrUnrecognized;
    // A second open before a close fails, which is why the music code stops and closes before
    // reopening.
    if (open_) return kMciErrUnrecognized;  // the alias is taken
    std::ifstream probe(path, std::ios::binary);
    if (path.empty() || !probe) return kMciErrFileNotFound;
    if (!IsMidiFile(path)) return kMciErrBadFile;
    open_ = true;
    playing_ = false;
    path_ = path;
    return 0;
  }
  std::string device;
  words >> device;
  // Every other verb needs midifile as its second word. Trailing spaces, as in "stop midifile ",
  // fall away when the words are split.
  if (device != "midifile") return kMciErrDeviceNotOpen;
  if (!open_) return kMciErrDeviceNotOpen;
  if (verb == "play") {
    playing_ = true;
    return 0;
  }
  if (verb == "stop") {
    playing_ = false;
    return 0;
  }
  if (verb == "close") {
    open_ = false;
    playing_ = false;
    path_.clear();
    return 0;
  }
  if (verb == "status") {
    std::string what;
    words >> what;
    if (what != "mode") return kMciErrUnrecognized;
    // The reply follows playing_, which only play, stop, close and a new open change here.
    if (reply) *reply = playing_ ? "playing" : "stopped";
    return 0;
  }
  return kMciErrUnrecognized;
}

}  // namespace orun
