// Any bytes as a Standard MIDI File, and what reads back is built into a sequence.
#include <cstddef>
#include <cstdint>
#include <string>

#include "audio/sequencer.h"
#include "audio/smf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orun::Smf smf;
  std::string error;
  if (orun::ReadSmf(data, size, smf, &error)) orun::BuildSequence(smf, 44100);
  return 0;
}
