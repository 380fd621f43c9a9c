// orun-tool: the authors' and tests' companion of the game.
#include <cstdio>
#include <cstring>

#include "tools/commands.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: orun-tool <command> ...\n"
               "  sim --data DIR [--input FILE] [--seed N] [--until-ms N] [--state OUT.json]\n"
               "      [--shots DIR] [--log OUT.txt] [--audio OUT.wav]\n"
               "  pictures list | pictures export DIR\n"
               "  scenario compile SRC... -o ORUN.DAT [--maps MAPS] [--quiet]\n"
               "  scenario decompile ORUN.DAT -o SRC | scenario lint SRC... [--maps MAPS]\n"
               "  map compile SRC... -o Orun.map [--scenario SCN]... | map decompile Orun.map -o DIR\n"
               "  map render MAPS [--map N] [--screen X,Y] -o PNG | map lint SRC... [--scenario SCN]...\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage();
    return 2;
  }
  if (std::strcmp(argv[1], "sim") == 0) return orun::SimCommand(argc - 1, argv + 1);
  if (std::strcmp(argv[1], "pictures") == 0) return orun::PicturesCommand(argc - 1, argv + 1);
  if (std::strcmp(argv[1], "scenario") == 0) return orun::ScenarioCommand(argc - 1, argv + 1);
  if (std::strcmp(argv[1], "map") == 0) return orun::MapCommand(argc - 1, argv + 1);
  if (std::strcmp(argv[1], "music") == 0) return orun::MusicCommand(argc - 1, argv + 1);
  Usage();
  return 2;
}
