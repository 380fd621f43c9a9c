// The game itself stays free of the desktop library: only platform/sdl, platform/ttf,
// platform/common and the tools may include it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

TEST(Boundary, CoreSourcesIncludeNoDesktopLibraryHeader) {
  namespace fs = std::filesystem;
  const std::regex sdl(R"(#\s*include\s*[<"](SDL2?/)?SDL[^>"]*[>"])");
  int files = 0;
  for (const char* folder : {"app", "script", "field", "graphics", "battle", "party", "save", "music", "ui", "assets"}) {
    fs::path dir = fs::path(ORUN_SOURCE_DIR) / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        EXPECT_FALSE(std::regex_search(line, sdl)) << entry.path().string() << ":" << number << ": " << line;
      }
      ++files;
    }
  }
  EXPECT_GT(files, 10);
}

}  // namespace
