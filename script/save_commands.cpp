// The save point.
#include <algorithm>

#include "save/save_load.h"
#include "script/command_registry.h"
#include "script/script_args.h"

namespace orun {

void RegisterSaveCommands(CommandMap& t) {
  t["AL"] = [](Game& g) {
    long line = ArgNumber(g);
    SaveGame(g, static_cast<int>(std::clamp<long>(line, 0, 32767)));
    return HandlerFlow::Next;
  };
}

}  // namespace orun
