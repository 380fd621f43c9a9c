// Any text as a PARTY file and as the slot directory; a directory read back is written again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "save/save_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  orun::SavedParty party;
  std::string why;
  orun::DecodeParty(text, party, &why);
  orun::SlotDirectory slots;
  orun::DecodeSlotDirectory(text, slots);
  orun::EncodeSlotDirectory(slots);
  return 0;
}
