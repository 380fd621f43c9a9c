#pragma once
// Modal message boxes drawn by the game itself with its own Japanese font. SDL's native X11 box
// draws with X core fonts, which many desktops lack for Japanese (and which Xvfb lacks entirely).
#include <SDL_events.h>
#include <SDL_video.h>

#include <functional>
#include <optional>
#include <string>

#include "graphics/font.h"
#include "platform/backend.h"

namespace orun {

struct MessageBoxRequest {
  std::string text;  // line breaks: \n, \r\n or \r
  std::string caption;
  MbIcon icon = MbIcon::None;
  MbButtons buttons = MbButtons::Ok;
};

// Shows the box over `parent` (may be null; it gets the keyboard back afterwards) and blocks until
// it is answered: Return presses the focused button (OK at first, Cancel for a box whose buttons
// are OkCancelDefaultCancel), Escape and the close box Cancel
// (OK when it is the only button), Tab and the arrow keys move the focus, a click presses a button.
// Every event, the box's own included, is first shown to `otherEvent` (to keep key state and
// repaint the other windows, which receive no input meanwhile). nullopt when no box could be opened.
std::optional<MbAnswer> RunMessageBox(FontRasterizer& fonts, SDL_Window* parent,
                                      const MessageBoxRequest& request,
                                      const std::function<void(const SDL_Event&)>& otherEvent);

// The window an event belongs to, 0 for events of no window.
Uint32 EventWindowId(const SDL_Event& event);

}  // namespace orun
