// The save point.
#include <algorithm>

#include "save/save_load.h"
#include "script/command_registry.h"
#include "script/script_args.h"

namespace orun {

namespace {

// A loaded game resumes at the line the save point names.
HandlerFlow SavePoint(Game& g, const CommandArgs& a) {
  SaveGame(g, static_cast<int>(std::clamp<long>(a.Number(0), 0, 32767)));
  return HandlerFlow::Next;
}

}  // namespace

void RegisterSaveCommands(CommandMap& t) { Register(t, "AL", SavePoint); }

}  // namespace orun
