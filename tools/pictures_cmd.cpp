// orun-tool pictures: lists the picture catalogue and exports the pictures built into the game.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "graphics/picture_store.h"
#include "graphics/png_codec.h"
#include "tools/commands.h"

namespace orun {

namespace {

constexpr const char* kUsage = "usage: orun-tool pictures list | pictures export DIR\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// One row per catalogue entry: the name is printed with an explicit length because it is a
// string_view, then WxH, "quoted" or "code", and whether the store has art for it.
int ListPictures(const PictureStore& store) {
  for (const CatalogueEntry& e : Catalogue()) {
    const std::string size = std::to_string(e.width) + "x" + std::to_string(e.height);
    std::printf("%-8.*s %-8s %-6s %s\n", static_cast<int>(e.name.size()), e.name.data(), size.c_str(),
                e.quoted ? "quoted" : "code", store.Has(e.name) ? "art" : "no-art");
  }
  return 0;
}

int ExportPictures(const PictureStore& store, const std::filesystem::path& dir) {
  std::error_code ec;
  // The error code is ignored; the is_directory test below decides, so a folder that already
  // exists also passes.
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "pictures export: cannot create the folder %s\n", dir.string().c_str());
    return 1;
  }
  int written = 0, failed = 0;
  for (const CatalogueEntry& e : Catalogue()) {
    // Entries without art are skipped and not counted; an entry with art that Find cannot return
    // counts as failed.
    if (!store.Has(e.name)) continue;
    const Surface* picture = store.Find(e.name);
    const std::string name(e.name);
    if (!picture) {
      std::fprintf(stderr, "pictures export: the built-in picture %s does not decode\n", name.c_str());
      ++failed;
      continue;
    }
    std::string error;
    if (!WritePngFile((dir / (name + ".png")).string(), *picture, &error)) {
      std::fprintf(stderr, "pictures export: %s\n", error.c_str());
      ++failed;
      continue;
    }
    ++written;
  }
  std::printf("%d pictures written to %s\n", written, dir.string().c_str());
  // One failure makes the exit code 1 even though the other pictures were still written.
  return failed == 0 ? 0 : 1;
}

}  // namespace

int PicturesCommand(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view action = argv[1];
  PictureStore store;
  // list takes no further argument and export exactly one; anything else prints the usage.
  if (action == "list" && argc == 2) return ListPictures(store);
  if (action == "export" && argc == 3) return ExportPictures(store, argv[2]);
  return Usage();
}

}  // namespace orun
