// `cmake --install` into a fresh prefix: the game folder, the launcher, orun-tool, the desktop
// entry, the icon and the manual page land where the desktop looks, and the installed game runs
// from its folder made read-only, as a system-wide install is for players.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "base/user_folder.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

namespace fs = std::filesystem;

int Shell(const std::string& command) {
  return std::system(command.c_str());
}

bool OnPath(const std::string& tool) {
  return Shell("command -v " + tool + " >/dev/null 2>&1") == 0;
}

// Width, height and colour type from a PNG file's header; {0, 0, -1} when it is no PNG.
struct PngHeader {
  int width = 0, height = 0, colourType = -1;
};
PngHeader ReadPngHeader(const std::string& path) {
  std::string bytes = ReadFile(path);
  PngHeader h;
  if (bytes.size() < 26 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) return h;
  auto u32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  h.width = static_cast<int>(u32(16));
  h.height = static_cast<int>(u32(20));
  h.colourType = static_cast<unsigned char>(bytes[25]);
  return h;
}

std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Snapshot(const std::string& dir) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> entries;
  entries["."] = {0, fs::last_write_time(dir)};
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    entries[fs::relative(e.path(), dir).string()] = {e.is_regular_file() ? e.file_size() : 0, e.last_write_time()};
  }
  return entries;
}

TEST(Install, EverythingLandsUnderThePrefixAndTheInstalledGameRunsReadOnly) {
  TempDir t;
  const std::string prefix = t.File("prefix");
  ASSERT_EQ(Shell(std::string("'") + ORUN_CMAKE + "' --install '" + ORUN_BINARY_DIR + "' --prefix '" + prefix + "' >'" +
                  t.File("install.txt") + "' 2>&1"),
            0)
      << ReadFile(t.File("install.txt"));

  // The game folder holds what the game ships, and nothing a run of the build left behind.
  const std::string game = prefix + "/lib/orun";
  std::set<std::string> top;
  for (const auto& e : fs::directory_iterator(game)) top.insert(e.path().filename().string());
  EXPECT_EQ(top, (std::set<std::string>{"MidiGM", "MidiGS", "ORUN.DAT", "Orun.map", "help", "orun"}));
  EXPECT_TRUE(fs::exists(game + "/help/index.html"));
  EXPECT_FALSE(fs::is_empty(game + "/MidiGM"));
  EXPECT_FALSE(fs::is_empty(game + "/MidiGS"));
  EXPECT_NE(fs::status(game + "/orun").permissions() & fs::perms::others_exec, fs::perms::none);

  // The launcher is a relative link, so a moved prefix still starts the game.
  ASSERT_TRUE(fs::is_symlink(prefix + "/bin/orun"));
  EXPECT_EQ(fs::read_symlink(prefix + "/bin/orun"), "../lib/orun/orun");
  EXPECT_TRUE(fs::equivalent(prefix + "/bin/orun", game + "/orun"));
  EXPECT_TRUE(fs::exists(prefix + "/bin/orun-tool"));

  // The desktop entry.
  const std::string entry = ReadFile(prefix + "/share/applications/orun.desktop");
  for (const char* line : {"[Desktop Entry]\n", "\nName=ミルファーン\n", "\nName[en]=", "\nExec=orun\n",
                           "\nIcon=orun\n", "\nType=Application\n"}) {
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  }
  if (OnPath("desktop-file-validate")) {
    EXPECT_EQ(Shell("desktop-file-validate '" + prefix + "/share/applications/orun.desktop' >'" +
                    t.File("validate.txt") + "' 2>&1"),
              0)
        << ReadFile(t.File("validate.txt"));
  } else {
    std::printf("desktop-file-validate is not installed: the entry's format is not checked\n");
  }

  // The icon at each size, with transparency around the round picture.
  for (int size : {48, 64, 128, 256}) {
    std::string path =
        prefix + "/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/orun.png";
    PngHeader h = ReadPngHeader(path);
    EXPECT_EQ(h.width, size) << path;
    EXPECT_EQ(h.height, size) << path;
    EXPECT_EQ(h.colourType, 6) << path << ": RGBA";
  }

  // The manual page names every command the tool's usage lists.
  const std::string manual = ReadFile(prefix + "/share/man/man1/orun-tool.1");
  EXPECT_NE(manual.find(".TH ORUN-TOOL 1"), std::string::npos);
  ASSERT_NE(Shell("'" + prefix + "/bin/orun-tool' 2>'" + t.File("usage.txt") + "'"), 0);
  const std::string usage = ReadFile(t.File("usage.txt"));
  for (const char* command : {"sim", "pictures", "scenario", "map", "music", "coverage", "balance"}) {
    EXPECT_NE(usage.find(std::string("\n  ") + command + " "), std::string::npos) << command << "\n" << usage;
    EXPECT_TRUE(manual.find(std::string("\n.BI \"") + command + " ") != std::string::npos ||
                manual.find(std::string("\n.B ") + command + " ") != std::string::npos)
        << command;
  }

  // The installed folder, made read-only, starts: the game asks for the music, names the player's
  // folder and writes nothing into its own.
  Shell("chmod -R a-w '" + game + "'");
  const auto before = Snapshot(game);
  std::ofstream(t.File("input.txt")) << "key Enter\n";
  const std::string data = t.File("xdg-data/orun/" + UserFolderName(game));
  int code = Shell("ORUN_READ_ONLY_GAME_DIR=1 XDG_DATA_HOME='" + t.File("xdg-data") + "' XDG_CONFIG_HOME='" +
                   t.File("xdg-config") + "' '" + prefix + "/bin/orun-tool' sim --data '" + game + "' --input '" +
                   t.File("input.txt") + "' --state '" + t.File("state.json") + "' 2>'" + t.File("sim.txt") + "'");
  EXPECT_EQ(code, 0) << ReadFile(t.File("sim.txt"));
  const std::string state = ReadFile(t.File("state.json"));
  EXPECT_NE(state.find("\"end\": \"idle\""), std::string::npos) << state;
  EXPECT_NE(state.find(data), std::string::npos) << state;
  EXPECT_TRUE(fs::exists(data + "/CHR0.DAT"));
  EXPECT_TRUE(fs::exists(t.File("xdg-config/orun/" + UserFolderName(game) + "/Orun.ini")));
  EXPECT_EQ(Snapshot(game), before);
  Shell("chmod -R u+w '" + prefix + "'");
}

}  // namespace
}  // namespace orun::test
