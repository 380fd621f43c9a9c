// orun-tool: the authors' and tests' companion of the game.
#include <cstdio>

#include "tools/commands.h"
#include "tools/verbs.h"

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
               "  map render MAPS [--map N] [--screen X,Y] -o PNG | map lint SRC... [--scenario SCN]...\n"
               "  music compile SRC -o OUT.mid [--gs] | music render SRC -o OUT.wav [--seconds N]\n"
               "  coverage --data DIR LOG...   (what sim runs' logs reached of DIR's scenario and maps)\n"
               "  balance --data DIR --slot N (--group G | --boss B)... [--runs N] [--seed S]\n");
}

}  // namespace

int main(int argc, char** argv) {
  // With no subcommand or an unknown one, run stays null and usage is printed.
  auto run = argc < 2 ? nullptr
                      : orun::FindVerb<int (*)(int, char**)>({{"sim", orun::SimCommand},
                                                              {"pictures", orun::PicturesCommand},
                                                              {"scenario", orun::ScenarioCommand},
                                                              {"map", orun::MapCommand},
                                                              {"music", orun::MusicCommand},
                                                              {"coverage", orun::CoverageCommand},
                                                              {"balance", orun::BalanceCommand}},
                                                             argv[1]);
  if (!run) {
    Usage();
    return 2;
  }
  // argv + 1 hands the subcommand its own name as argv[0]; the subcommands' parsers start after
  // it.
  return run(argc - 1, argv + 1);
}
