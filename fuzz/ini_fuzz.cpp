// Any bytes as Orun.ini: read a key, then write one back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "base/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The path carries the process id, so parallel fuzzing processes never share a file; it is built
  // once and each run truncates and rewrites it.
  static const std::string path = "/tmp/orun_fuzz_" + std::to_string(::getpid()) + ".ini";
  // The temporary stream is destroyed at the end of this statement, so the bytes are flushed and
  // closed before IniRead opens the file.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  orun::IniRead(path, "ORUN", "MidiFile", "99");
  orun::IniRead(path, "MIDI", "SoundFont", "");
  orun::IniWrite(path, "ORUN", "MidiFile", "GS");
  return 0;
}
