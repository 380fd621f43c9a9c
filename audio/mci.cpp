/*
 * Interprets the game's command strings for the single "midifile" alias. "open" takes the quoted
 * path, and every other verb needs the alias open and passes straight to the MIDI player. Send
 * runs each command and logs it with the clock's time and its result, failed or not.
 */
#include "audio/mci.h"

#include <filesystem>
#include <sstream>

namespace orun {

int Mci::Send(const std::string& command, std::string* reply) {
  int result = Execute(command, reply);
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
    // Only the alias midifile is accepted after the closing quote, and one file is open at a time,
    // so a second open before close is refused.
    if (command.find("alias midifile", q2) == std::string::npos) return kMciErrUnrecognized;
    if (open_) return kMciErrUnrecognized;  // the alias is taken
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
      lastError_ = "file not found: " + path;
      return kMciErrFileNotFound;
    }
    if (!player_.Open(path, lastError_)) {
      lastError_ = path + ": " + lastError_;
      return kMciErrBadFile;
    }
    lastError_.clear();
    open_ = true;
    path_ = path;
    return 0;
  }
  std::string device;
  words >> device;
  // For any verb but open the second word must name the alias; an unknown alias and a closed one
  // both answer 263.
  if (device != "midifile") return kMciErrDeviceNotOpen;
  if (!open_) return kMciErrDeviceNotOpen;
  if (verb == "play") {
    player_.Play();
    return 0;
  }
  if (verb == "stop") {
    player_.Stop();
    return 0;
  }
  if (verb == "close") {
    player_.Close();
    open_ = false;
    path_.clear();
    return 0;
  }
  if (verb == "status") {
    std::string what;
    words >> what;
    if (what != "mode") return kMciErrUnrecognized;
    if (reply) *reply = player_.Mode();
    return 0;
  }
  return kMciErrUnrecognized;
}

}  // namespace orun
