/*
 * Draws a modal message box in its own SDL window and runs a blocking event loop until a button is
 * chosen. RunMessageBox creates a MessageBoxView, and Open sizes the window from the measured text
 * and buttons before creating it. The loop then alternates DrawIfNeeded and Handle on the events
 * whose window ID, taken from EventWindowId, is the box's. Handle sets a dirty flag whenever the
 * look changes. The small drawing helpers fill rectangles, circles and triangles and blit white
 * text textures tinted by colour mod.
 */
#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orun {
namespace {

// Layout metrics are in pixels. All window geometry in Open is derived from these values and the
// font's measurements.
constexpr FontSpec kTextFont{12, false, false};
constexpr FontSpec kGlyphFont{18, true, false};
constexpr int kMargin = 20;
constexpr int kIconSize = 32;
constexpr int kIconGap = 14;
constexpr int kButtonHeight = 26;
constexpr int kButtonMinWidth = 88;
constexpr int kButtonGap = 8;
constexpr int kBarPadding = 12;
constexpr int kMinTextWidth = 200;

struct Text {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Rasterizes the text once into a white ARGB texture whose alpha is the glyph coverage, so
// DrawText can tint it to any colour. The measured width and height are kept even when nothing is
// drawable or texture creation fails. In that case the texture stays null and DrawText draws
// nothing.
Text MakeText(SDL_Renderer* renderer, FontRasterizer& fonts, const FontSpec& desc, const std::string& utf8) {
  Text text;
  const TextBitmap bitmap = fonts.Render(desc, utf8);
  text.width = bitmap.width;
  text.height = bitmap.height;
  if (bitmap.width <= 0 || bitmap.height <= 0) return text;
  std::vector<uint32_t> pixels(bitmap.alpha.size());
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (static_cast<uint32_t>(bitmap.alpha[i]) << 24) | 0xFFFFFFu;
  text.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap.width,
                                   bitmap.height);
  if (text.texture == nullptr) return text;
  SDL_UpdateTexture(text.texture, nullptr, pixels.data(), bitmap.width * 4);
  SDL_SetTextureBlendMode(text.texture, SDL_BLENDMODE_BLEND);
  return text;
}

void DrawText(SDL_Renderer* renderer, const Text& text, int x, int y, uint32_t rgb) {
  if (text.texture == nullptr) return;
  SDL_SetTextureColorMod(text.texture, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
  SDL_Rect target{x, y, text.width, text.height};
  SDL_RenderCopy(renderer, text.texture, nullptr, &target);
}

void SetColour(SDL_Renderer* renderer, uint32_t rgb) {
  SDL_SetRenderDrawColor(renderer, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255);
}

void FillRect(SDL_Renderer* renderer, int x, int y, int w, int h, uint32_t rgb) {
  SetColour(renderer, rgb);
  SDL_Rect rect{x, y, w, h};
  SDL_RenderFillRect(renderer, &rect);
}

// Draws four filled strips along the edges, so the frame lies inside the rectangle and a thicker
// border never widens the button.
void FramedRect(SDL_Renderer* renderer, int x, int y, int w, int h, int thickness, uint32_t rgb) {
  FillRect(renderer, x, y, w, thickness, rgb);
  FillRect(renderer, x, y + h - thickness, w, thickness, rgb);
  FillRect(renderer, x, y, thickness, h, rgb);
  FillRect(renderer, x + w - thickness, y, thickness, h, rgb);
}

SDL_Vertex Vertex(float x, float y, uint32_t rgb) {
  SDL_Vertex v{};
  v.position = {x, y};
  v.color = {static_cast<Uint8>((rgb >> 16) & 255), static_cast<Uint8>((rgb >> 8) & 255),
             static_cast<Uint8>(rgb & 255), 255};
  return v;
}

// Approximates the circle as 48 triangles fanned from the centre. Each triangle spans 2π/48
// radians of the rim.
void FillCircle(SDL_Renderer* renderer, float cx, float cy, float r, uint32_t rgb) {
  constexpr int kSegments = 48;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(kSegments * 3);
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / kSegments;
    const float a1 = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i + 1) / kSegments;
    vertices.push_back(Vertex(cx, cy, rgb));
    vertices.push_back(Vertex(cx + r * std::cos(a0), cy + r * std::sin(a0), rgb));
    vertices.push_back(Vertex(cx + r * std::cos(a1), cy + r * std::sin(a1), rgb));
  }
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void FillTriangle(SDL_Renderer* renderer, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, uint32_t rgb) {
  SDL_Vertex vertices[3] = {Vertex(a.x, a.y, rgb), Vertex(b.x, b.y, rgb), Vertex(c.x, c.y, rgb)};
  SDL_RenderGeometry(renderer, nullptr, vertices, 3, nullptr, 0);
}

// Splits on \n, \r or \r\n, where \r\n counts as one break. The result always has at least one
// entry. "a\r\nb\n" gives "a", "b" and "" (a trailing break yields an empty last line), and empty
// text gives one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// Holds the box's window, renderer, textures, layout and focus state for one request. Open must
// succeed before Id, Handle or DrawIfNeeded are used. The request is held by reference, so it must
// outlive the view.
class MessageBoxView {
 public:
  MessageBoxView(FontRasterizer& fonts, const MessageBoxRequest& request) : fonts_(fonts), request_(request) {}
  // Textures are destroyed before the renderer that created them, and the renderer before its
  // window.
  ~MessageBoxView() {
    for (auto& text : lines_) SDL_DestroyTexture(text.texture);
    for (auto& button : buttons_) SDL_DestroyTexture(button.label.texture);
    SDL_DestroyTexture(glyph_.texture);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }

  bool Open(SDL_Window* parent) {
    // Measure first: the window is created at its final size.
    const auto lines = SplitLines(request_.text);
    const int lineHeight = fonts_.LineHeight(kTextFont);
    int textWidth = kMinTextWidth;
    for (const auto& line : lines) textWidth = std::max(textWidth, fonts_.TextWidth(kTextFont, line));
    const bool icon = request_.icon != MbIcon::None;
    const int textHeight = lineHeight * static_cast<int>(lines.size());

    // OK is always the first button, so buttons_ is never empty after Open, and Handle can index
    // focus_ and back() safely. Any request other than plain Ok adds Cancel as the second button.
    buttons_.push_back(Button{"OK", MbAnswer::Ok, {}, {}});
    if (request_.buttons != MbButtons::Ok) buttons_.push_back(Button{"キャンセル", MbAnswer::Cancel, {}, {}});
    if (request_.buttons == MbButtons::OkCancelDefaultCancel) focus_ = 1;
    int buttonsWidth = 0;
    for (auto& button : buttons_) {
      button.rect.w = std::max(kButtonMinWidth, fonts_.TextWidth(kTextFont, button.caption) + 24);
      button.rect.h = kButtonHeight;
      // The first button adds no gap because buttonsWidth is still 0. Two 88-pixel buttons give 88
      // + 8 + 88 = 184.
      buttonsWidth += button.rect.w + (buttonsWidth > 0 ? kButtonGap : 0);
    }

    textX_ = kMargin + (icon ? kIconSize + kIconGap : 0);
    const int contentHeight = std::max(textHeight, icon ? kIconSize : 0);
    // Text shorter than the icon is centred beside it vertically. Taller text starts at the
    // margin.
    textY_ = kMargin + (contentHeight - textHeight) / 2;
    barY_ = kMargin * 2 + contentHeight;
    width_ = std::max(textX_ + textWidth + kMargin, buttonsWidth + 2 * kBarPadding);
    height_ = barY_ + kButtonHeight + 2 * kBarPadding;
    int x = width_ - kBarPadding - buttonsWidth;
    for (auto& button : buttons_) {
      button.rect.x = x;
      button.rect.y = barY_ + kBarPadding;
      x += button.rect.w + kButtonGap;
    }

    int left = SDL_WINDOWPOS_CENTERED;
    int top = SDL_WINDOWPOS_CENTERED;
    if (parent != nullptr) {
      int px = 0, py = 0, pw = 0, ph = 0;
      SDL_GetWindowPosition(parent, &px, &py);
      SDL_GetWindowSize(parent, &pw, &ph);
      // The box is centred over the parent window, clamped at 0 so it does not start off the top
      // or left of the screen. Without a parent, SDL centres it.
      left = std::max(0, px + (pw - width_) / 2);
      top = std::max(0, py + (ph - height_) / 2);
    }
    window_ = SDL_CreateWindow(request_.caption.c_str(), left, top, width_, height_,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_SKIP_TASKBAR);
    if (window_ == nullptr) return false;
    // The software renderer is asked for first. If it cannot be created, any renderer SDL picks is
    // used instead.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) return false;
    if (parent != nullptr) SDL_SetWindowModalFor(window_, parent);
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);

    // Textures are made only now because they belong to the renderer created just above.
    for (const auto& line : lines) lines_.push_back(MakeText(renderer_, fonts_, kTextFont, line));
    for (auto& button : buttons_) button.label = MakeText(renderer_, fonts_, kTextFont, button.caption);
    // Warning gets "!", Error gets "×", and any other icon gets "i". The glyph is only rendered
    // when an icon is shown.
    const char* glyph = request_.icon == MbIcon::Warning ? "!" : request_.icon == MbIcon::Error ? "×" : "i";
    if (icon) glyph_ = MakeText(renderer_, fonts_, kGlyphFont, glyph);
    lineHeight_ = lineHeight;
    return true;
  }

  Uint32 Id() const { return SDL_GetWindowID(window_); }

  // Handles one event of the box; true once it is answered.
  bool Handle(const SDL_Event& event) {
    // Returns true only from Answer. Every other path returns false, leaving the box open.
    switch (event.type) {
      case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
          case SDLK_SPACE:
            return Answer(buttons_[focus_].answer);
          case SDLK_ESCAPE:
            // Escape and the close box take the last button, which is Cancel when present and
            // otherwise OK.
            return Answer(buttons_.back().answer);
          case SDLK_TAB:
          case SDLK_RIGHT:
          case SDLK_DOWN:
            // Only Shift+Tab steps backwards. Shift with Right or Down still steps forwards.
            MoveFocus((event.key.keysym.mod & KMOD_SHIFT) && event.key.keysym.sym == SDLK_TAB ? -1 : 1);
            return false;
          case SDLK_LEFT:
          case SDLK_UP:
            MoveFocus(-1);
            return false;
          default:
            return false;
        }
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
          // The pressed button is remembered in held_, which is -1 when the press missed every
          // button. The click also moves the focus to that button.
          held_ = ButtonAt(event.button.x, event.button.y);
          if (held_ >= 0) focus_ = held_;
          dirty_ = true;
        }
        return false;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && held_ >= 0) {
          const int pressed = held_;
          held_ = -1;
          dirty_ = true;
          // The button is pressed only if the release lands on the same button that was pressed.
          // Releasing elsewhere just clears held_ and repaints.
          if (ButtonAt(event.button.x, event.button.y) == pressed) return Answer(buttons_[pressed].answer);
        }
        return false;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return Answer(buttons_.back().answer);
        // Any other window event, such as exposure or focus change, forces a full repaint.
        dirty_ = true;
        return false;
      default:
        return false;
    }
  }

  // Repaints the whole window, but only when something marked it dirty. This avoids redrawing on
  // every 250 ms wake-up of the loop.
  void DrawIfNeeded() {
    if (!dirty_) return;
    dirty_ = false;
    FillRect(renderer_, 0, 0, width_, height_, 0xFFFFFF);
    FillRect(renderer_, 0, barY_, width_, height_ - barY_, 0xF0F0F0);
    DrawIcon();
    for (size_t i = 0; i < lines_.size(); ++i) {
      DrawText(renderer_, lines_[i], textX_, textY_ + static_cast<int>(i) * lineHeight_, 0x000000);
    }
    for (size_t i = 0; i < buttons_.size(); ++i) {
      const auto& button = buttons_[i];
      const bool focused = static_cast<int>(i) == focus_;
      const bool down = static_cast<int>(i) == held_;
      FillRect(renderer_, button.rect.x, button.rect.y, button.rect.w, button.rect.h, down ? 0xCCE4F7 : 0xE1E1E1);
      // The focused button gets a 2-pixel blue frame, and the others get a 1-pixel grey one.
      FramedRect(renderer_, button.rect.x, button.rect.y, button.rect.w, button.rect.h, focused ? 2 : 1,
                 focused ? 0x0078D7 : 0xADADAD);
      DrawText(renderer_, button.label, button.rect.x + (button.rect.w - button.label.width) / 2,
               button.rect.y + (button.rect.h - button.label.height) / 2, 0x000000);
    }
    SDL_RenderPresent(renderer_);
  }

  MbAnswer Result() const { return answer_; }

 private:
  struct Button {
    std::string caption;
    MbAnswer answer;
    Text label;
    SDL_Rect rect{};
  };

  bool Answer(MbAnswer answer) {
    answer_ = answer;
    return true;
  }

  void MoveFocus(int step) {
    const int count = static_cast<int>(buttons_.size());
    // Adding count keeps the sum non-negative before the modulo. With 2 buttons and focus 0, a
    // step of -1 gives (0 - 1 + 2) % 2 = 1.
    focus_ = (focus_ + step + count) % count;
    dirty_ = true;
  }

  // Returns the index of the first button containing the point, or -1.
  int ButtonAt(int x, int y) const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
      const SDL_Point point{x, y};
      if (SDL_PointInRect(&point, &buttons_[i].rect)) return static_cast<int>(i);
    }
    return -1;
  }

  void DrawIcon() {
    if (request_.icon == MbIcon::None) return;
    const float x = kMargin;
    const float y = static_cast<float>(kMargin);
    const float size = kIconSize;
    uint32_t ink = 0xFFFFFF;
    switch (request_.icon) {
      case MbIcon::Warning:
        FillTriangle(renderer_, {x + size / 2, y}, {x + size, y + size}, {x, y + size}, 0xFFB900);
        ink = 0x000000;
        break;
      case MbIcon::Error:
        FillCircle(renderer_, x + size / 2, y + size / 2, size / 2, 0xE81123);
        break;
      default:
        FillCircle(renderer_, x + size / 2, y + size / 2, size / 2, 0x0078D7);
        break;
    }
    // The warning glyph is moved 3 pixels down so it sits in the wider lower part of the triangle.
    // The yellow triangle takes black ink, and the circles keep white.
    const int glyphY = kMargin + (kIconSize - glyph_.height) / 2 + (request_.icon == MbIcon::Warning ? 3 : 0);
    DrawText(renderer_, glyph_, kMargin + (kIconSize - glyph_.width) / 2, glyphY, ink);
  }

  FontRasterizer& fonts_;
  const MessageBoxRequest& request_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<Text> lines_;
  std::vector<Button> buttons_;
  Text glyph_;
  int width_ = 0, height_ = 0, textX_ = 0, textY_ = 0, barY_ = 0, lineHeight_ = 0;
  int focus_ = 0;
  int held_ = -1;
  bool dirty_ = true;
  MbAnswer answer_ = MbAnswer::Ok;
};

}  // namespace

// Reads the window ID from the union member matching the event type. Any type not listed counts as
// belonging to no window, so the box never handles it.
Uint32 EventWindowId(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_TEXTEDITING: return event.edit.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE: return event.drop.windowID;
    default: return 0;
  }
}

std::optional<MbAnswer> RunMessageBox(FontRasterizer& fonts, SDL_Window* parent, const MessageBoxRequest& request,
                                      const std::function<void(const SDL_Event&)>& otherEvent) {
  std::optional<MbAnswer> answer;
  {
    MessageBoxView view(fonts, request);
    if (!view.Open(parent)) return std::nullopt;
    const Uint32 id = view.Id();
    while (!answer) {
      view.DrawIfNeeded();
      SDL_Event event;
      // A timeout or error returns 0. The loop then comes round again, redrawing if dirty, so it
      // never blocks indefinitely.
      if (SDL_WaitEventTimeout(&event, 250) == 0) continue;
      // Drains every queued event before the next redraw. On an answer it breaks out at once,
      // leaving later events in the queue for the caller.
      do {
        // Key events of the box still count for the game's async key state, like on the desktop.
        if (otherEvent) otherEvent(event);
        // Events from other windows go only to otherEvent. The box sees just its own.
        if (EventWindowId(event) == id && view.Handle(event)) {
          answer = view.Result();
          break;
        }
      } while (SDL_PollEvent(&event));
    }
  }
  // The box took the keyboard focus; without a window manager nobody would hand it back.
  if (parent != nullptr) {
    SDL_RaiseWindow(parent);
    SDL_SetWindowInputFocus(parent);
  }
  return answer;
}

}  // namespace orun
