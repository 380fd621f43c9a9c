#pragma once
// The named pictures: the fixed catalogue of names and sizes, and a store that decodes an embedded
// picture the first time it is asked for and keeps it.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/embedded_pictures.h"
#include "graphics/surface.h"

namespace orun {

struct CatalogueEntry {
  std::string_view name;
  int width;
  int height;
  bool quoted;  // can be asked for by text from the scenario; the others are fetched by the code
};

// Every named picture of the game with its fixed size.
std::span<const CatalogueEntry> Catalogue();
// The entry called exactly `name`, or nullptr.
const CatalogueEntry* FindCatalogueEntry(std::string_view name);
// The entry called `name` in any letter case, as a file name is found, or nullptr.
const CatalogueEntry* FindCatalogueEntryAnyCase(std::string_view name);
// The name of monster picture `number`: "M" and three digits (clamped to 0..999).
std::string MonsterPictureName(int number);

class PictureStore {
 public:
  PictureStore();  // the pictures built into the program
  explicit PictureStore(std::span<const EmbeddedPicture> pictures);

  // The picture called `name` (exact, case-sensitive), decoded on first use. nullptr when there is
  // no such picture or its data does not decode. The pointer stays valid as long as the store.
  const Surface* Find(std::string_view name) const;
  // Whether art exists under `name`, without decoding it.
  bool Has(std::string_view name) const;

 private:
  enum class SlotState { Pending, Ready, Broken };
  struct Slot {
    std::string name;
    const unsigned char* png = nullptr;
    size_t size = 0;
    mutable SlotState state = SlotState::Pending;
    mutable Surface picture;
  };
  const Slot* SlotOf(std::string_view name) const;

  std::vector<Slot> slots_;
};

}  // namespace orun
