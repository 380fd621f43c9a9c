/*
 * QuietStage's two calls that answer something: every listed member gets command 1 with argument
 * 0, and picture sizes come from the stored table.
 */
#include "battle/quiet_stage.h"

#include <utility>

namespace orun {

QuietStage::QuietStage(std::vector<PictureSize> monsterPictures) : pictures_(std::move(monsterPictures)) {}

CommandChoice QuietStage::ChooseCommands(const std::vector<int>& members) {
  CommandChoice choice;
  for (int member : members) choice.commands.push_back({member, 1, 0});
  return choice;
}

PictureSize QuietStage::MonsterPicture(int number) {
  // A negative number or one past the table's end gives a default-built size.
  if (number < 0 || static_cast<size_t>(number) >= pictures_.size()) return {};
  return pictures_[static_cast<size_t>(number)];
}

}  // namespace orun
