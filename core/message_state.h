#pragma once
// Where the message window writes: its text area and the next row.
#include <cstdint>

namespace orun {

struct MessageState {
  uint8_t MsgRow = 0;
  int MsgAreaLeft = 0, MsgAreaTop = 0, MsgAreaWidth = 0, MsgAreaHeight = 0;
};

}  // namespace orun
