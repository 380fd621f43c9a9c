#pragma once
// The subcommands of orun-tool.
namespace orun {

int SimCommand(int argc, char** argv);
int PicturesCommand(int argc, char** argv);

}  // namespace orun
