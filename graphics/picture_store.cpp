/*
 * Holds the fixed catalogue of picture names, sizes and scenario-quotable flags, and a store of
 * embedded PNG pictures keyed by name. Catalogue lookups are linear scans over a constant array,
 * by exact name or with ASCII letters folded. The store keeps one slot per distinct name; Find
 * hands a slot's bytes to DecodePng on its first request and records whether that worked, so each
 * picture is decoded at most once. Slot state and picture are mutable, so this caching happens
 * behind const lookups.
 */
#include "graphics/picture_store.h"

#include <algorithm>
#include <cstdio>

#include "graphics/png_codec.h"

namespace orun {

namespace {

// Monster pictures hold the image over its mask, so their heights are twice the drawn height.
constexpr CatalogueEntry kCatalogue[] = {
    {"K001", 140, 90, true}, {"K005", 140, 90, true}, {"K006", 140, 90, true}, {"K007", 140, 90, true},
    {"K009", 140, 90, true}, {"K010", 140, 90, true}, {"K011", 140, 90, true}, {"K012", 140, 90, true},
    {"K013", 140, 90, true},
    {"P001", 120, 160, true}, {"P005", 120, 160, true}, {"P006", 120, 160, true}, {"P007", 120, 160, true},
    {"P009", 120, 160, true}, {"P010", 120, 160, true}, {"P011", 120, 160, true}, {"P012", 120, 160, true},
    {"P013", 120, 160, true}, {"P014", 120, 160, true}, {"P015", 120, 160, true}, {"P016", 120, 160, true},
    {"P017", 120, 160, true}, {"P018", 120, 160, true}, {"P019", 120, 160, true}, {"P020", 120, 160, true},
    {"M005", 39, 79, true}, {"M007", 39, 79, true}, {"M008", 39, 79, true}, {"M009", 39, 79, true},
    {"M011", 59, 79, true}, {"M014", 39, 79, true}, {"M015", 39, 79, true}, {"M016", 19, 39, true},
    {"M017", 39, 119, true}, {"M018", 79, 159, true}, {"M019", 39, 79, true}, {"M020", 19, 39, true},
    {"M021", 19, 39, true}, {"M022", 39, 79, true}, {"M023", 39, 79, true}, {"M024", 39, 79, true},
    {"M025", 39, 79, true}, {"M026", 39, 79, true}, {"M027", 39, 79, true}, {"M028", 39, 79, true},
    {"M029", 39, 79, true}, {"M030", 39, 79, true}, {"M031", 39, 79, true}, {"M032", 460, 800, true},
    {"M033", 39, 79, true}, {"M034", 19, 39, true}, {"M035", 79, 159, true}, {"M037", 39, 79, true},
    {"M038", 39, 79, true}, {"M039", 59, 79, true}, {"M040", 39, 79, true}, {"M041", 39, 79, true},
    {"M042", 39, 79, true},
    {"MAP03MG", 720, 440, true},
    {"ALLMAP", 708, 705, true},
    {"Back", 640, 480, false},
    {"Backcmd", 260, 89, false},
    {"Core", 600, 400, false},
    {"Fune", 240, 60, false},
    {"Ase", 10, 20, false},
    {"Puti", 320, 280, false},
    {"Txt001", 180, 20, false},
    {"Magic04", 40, 40, false},
    {"Ves50sa", 600, 400, false},
    {"Title", 600, 400, false},
    {"WhiteFlight", 600, 400, true},
    {"RedSky", 600, 400, true},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run.
std::span<const CatalogueEntry> Catalogue() { return kCatalogue; }

// Case-sensitive and first match wins: "Back" is found, "back" is not.
const CatalogueEntry* FindCatalogueEntry(std::string_view name) {
  for (const CatalogueEntry& e : kCatalogue) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

// Only A–Z are folded; other bytes, UTF-8 included, must match exactly. Sizes are compared first,
// so std::equal never reads past the end of `name`. Example: "allmap" finds "ALLMAP".
const CatalogueEntry* FindCatalogueEntryAnyCase(std::string_view name) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  auto same = [&](std::string_view a) {
    return a.size() == name.size() &&
           std::equal(a.begin(), a.end(), name.begin(), [&](char x, char y) { return lower(x) == lower(y); });
  };
  for (const CatalogueEntry& e : kCatalogue) {
    if (same(e.name)) return &e;
  }
  return nullptr;
}

std::string MonsterPictureName(int number) {
  char name[8];
  // Clamping keeps the text at "M" plus three digits, which fits the 8-byte buffer: 7 gives
  // "M007", 1234 gives "M999", -5 gives "M000".
  std::snprintf(name, sizeof name, "M%03d", std::clamp(number, 0, 999));
  return name;
}

PictureStore::PictureStore()
    : PictureStore(std::span<const EmbeddedPicture>(kEmbeddedPictures, kEmbeddedPictureCount)) {}

PictureStore::PictureStore(std::span<const EmbeddedPicture> pictures) {
  slots_.reserve(pictures.size());
  for (const EmbeddedPicture& p : pictures) {
    // SlotOf searches only the slots added so far, so a later duplicate is dropped and an entry
    // with a null name never becomes a slot.
    if (!p.name || SlotOf(p.name)) continue;  // the first of two equal names wins
    Slot slot;
    slot.name = p.name;
    slot.png = p.png;
    // A null data pointer gets size 0, so a later decode sees an empty span and the slot becomes
    // Broken.
    slot.size = p.png ? p.size : 0;
    slots_.push_back(std::move(slot));
  }
}

const PictureStore::Slot* PictureStore::SlotOf(std::string_view name) const {
  for (const Slot& s : slots_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// True even for a slot whose data will fail to decode, since nothing is decoded here.
bool PictureStore::Has(std::string_view name) const { return SlotOf(name) != nullptr; }

const Surface* PictureStore::Find(std::string_view name) const {
  const Slot* slot = SlotOf(name);
  if (!slot) return nullptr;
  // Only a Pending slot is decoded; Ready and Broken are final, so broken data is never decoded
  // again and every later call returns nullptr.
  if (slot->state == SlotState::Pending) {
    bool ok = DecodePng(std::span<const unsigned char>(slot->png, slot->size), slot->picture);
    slot->state = ok ? SlotState::Ready : SlotState::Broken;
  }
  // Points into slots_, which is never changed after construction, so the address stays fixed.
  return slot->state == SlotState::Ready ? &slot->picture : nullptr;
}

}  // namespace orun
