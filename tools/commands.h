/*
 * Entry points of orun-tool's subcommands; main passes each the arguments from its name on and
 * returns its result.
 */
#pragma once
// The subcommands of orun-tool.
namespace orun {

int SimCommand(int argc, char** argv);
int PicturesCommand(int argc, char** argv);
int ScenarioCommand(int argc, char** argv);
int MapCommand(int argc, char** argv);
int MusicCommand(int argc, char** argv);
int CoverageCommand(int argc, char** argv);
int BalanceCommand(int argc, char** argv);

}  // namespace orun
