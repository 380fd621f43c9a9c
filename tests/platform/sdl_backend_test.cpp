/*
 * Runs the real SdlBackend on SDL's dummy video and audio drivers, feeds it by pushing SDL events,
 * and checks what it delivers through PollEvent, QueryKey and KeyHeld or what its renderer shows.
 * KeyHeld is a key's state now, while QueryKey also reports, once, a press that came and went
 * since the last query. Present copies named rows of a Surface to a window and scales the picture
 * by whole factors into a larger one, and mouse positions come back in picture pixels. SetUp
 * builds a fresh backend and TearDown destroys it, so no keys, windows or callbacks carry over
 * between tests.
 */
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/keys.h"

namespace orun {
namespace {

// The real backend on SDL's dummy drivers: no display, but real windows, renderers and events.
class SdlBackendTest : public ::testing::Test {
 protected:
  // Runs before any test builds a backend; the 0 keeps a driver already named in the environment.
  static void SetUpTestSuite() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  void SetUp() override { backend_ = std::make_unique<SdlBackend>(); }
  void TearDown() override { backend_.reset(); }

  // Puts a key event on SDL's own queue, as a keyboard would, for the backend to pick up itself.
  static void PushKey(bool down, SDL_Keycode sym, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
  }

  // The window id comes from the backend's native window so the event is addressed to it; x and y
  // are window pixels, before any scaling.
  void PushMouse(WindowId id, Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(backend_->NativeWindow(id));
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }

  // Polls until the backend has nothing left; also clears the events that opening or resizing a
  // window brings.
  std::vector<InputEvent> Drain() {
    std::vector<InputEvent> events;
    InputEvent event;
    while (backend_->PollEvent(event)) events.push_back(event);
    return events;
  }

  void OpenMain() {
    WindowSpec desc;
    desc.title = "ミルファーン";
    desc.width = 605;
    desc.height = 427;
    desc.centred = true;
    desc.resizable = true;
    backend_->OpenWindow(kMainWindow, desc);
  }

  // Reads one pixel back from the window's renderer; RGB888 leaves the top byte of the 32-bit
  // value unused, hence the mask.
  Pixel ShownPixel(WindowId id, int x, int y) {
    SDL_Renderer* renderer = SDL_GetRenderer(backend_->NativeWindow(id));
    SDL_Rect one{x, y, 1, 1};
    Uint32 pixel = 0;
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGB888, &pixel, 4), 0) << SDL_GetError();
    return pixel & 0xFFFFFF;
  }

  std::unique_ptr<SdlBackend> backend_;
};

// Down and up are both queued before any read: KeyHeld sees the key up, but QueryKey reports the
// press once and that read clears it.
TEST_F(SdlBackendTest, ATapBetweenTwoQueriesReadsOnce) {
  PushKey(true, SDLK_z, SDL_SCANCODE_Z);
  PushKey(false, SDLK_z, SDL_SCANCODE_Z);  // released before anyone looked
  EXPECT_FALSE(backend_->KeyHeld(vk::Z));
  EXPECT_TRUE(backend_->QueryKey(vk::Z));
  EXPECT_FALSE(backend_->QueryKey(vk::Z));
  EXPECT_FALSE(backend_->QueryKey(vk::X));
}

// While the key stays down every query reads true; only the release ends it.
TEST_F(SdlBackendTest, AHeldKeyReadsUntilReleased) {
  PushKey(true, SDLK_LEFT, SDL_SCANCODE_LEFT);
  EXPECT_TRUE(backend_->QueryKey(vk::Left));
  EXPECT_TRUE(backend_->QueryKey(vk::Left));
  EXPECT_TRUE(backend_->KeyHeld(vk::Left));
  PushKey(false, SDLK_LEFT, SDL_SCANCODE_LEFT);
  EXPECT_FALSE(backend_->QueryKey(vk::Left));
  EXPECT_FALSE(backend_->KeyHeld(vk::Left));
}

// Left and right Shift both read as Shift, so releasing one keeps Shift held while the other is
// down; Return and keypad Enter share Return the same way.
TEST_F(SdlBackendTest, KeysSharingACodeStayDownUntilBothAreUp) {
  PushKey(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  PushKey(true, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT);
  PushKey(false, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  EXPECT_TRUE(backend_->KeyHeld(vk::Shift));
  PushKey(false, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT);
  EXPECT_FALSE(backend_->KeyHeld(vk::Shift));

  PushKey(true, SDLK_RETURN, SDL_SCANCODE_RETURN);
  PushKey(true, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
  PushKey(false, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
  EXPECT_TRUE(backend_->KeyHeld(vk::Return));
}

// The 3 ms wait empties SDL's queue, yet the tap still reads as pressed and both events come later
// through PollEvent, in order; keypad period reads as Separator.
TEST_F(SdlBackendTest, ABlockingWaitDeliversNothingButKeepsKeysAndEvents) {
  PushKey(true, SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD);
  PushKey(false, SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD);
  backend_->SleepUntil(backend_->Now() + 3);
  SDL_PumpEvents();
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0)
      << "the wait left events in SDL's queue";
  EXPECT_TRUE(backend_->QueryKey(vk::Separator));
  const auto events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, InputEvent::Type::KeyDown);
  EXPECT_EQ(events[0].key, vk::Separator);
  EXPECT_EQ(events[1].type, InputEvent::Type::KeyUp);
}

// Times are compared as a signed difference so a wrapping counter still orders: deadline
// 0xFFFFFFF0 and now 0x00000005 give 21, at or past the deadline.
TEST_F(SdlBackendTest, SleepUntilReturnsAtItsDeadline) {
  const uint32_t deadline = backend_->Now() + 20;
  backend_->SleepUntil(deadline);
  EXPECT_GE(static_cast<int32_t>(backend_->Now() - deadline), 0);
  backend_->SleepUntil(backend_->Now() - 5);  // a deadline already past returns at once
}

// With nothing pending the wait lasts to its deadline; with a key already queued it returns long
// before the 10 s deadline and the key is still there to poll.
TEST_F(SdlBackendTest, WaitEventEndsWithAnEventOrAtTheDeadline) {
  uint32_t deadline = backend_->Now() + 20;
  backend_->WaitEvent(deadline);
  EXPECT_GE(static_cast<int32_t>(backend_->Now() - deadline), 0);

  PushKey(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  deadline = backend_->Now() + 10000;
  backend_->WaitEvent(deadline);
  EXPECT_LT(static_cast<int32_t>(backend_->Now() - deadline), 0) << "waited past a pending event";
  InputEvent event;
  ASSERT_TRUE(backend_->PollEvent(event));
  EXPECT_EQ(event.key, vk::Escape);
}

TEST_F(SdlBackendTest, InjectedKeysArriveAsPressAndReleaseAndCountAsPressed) {
  OpenMain();
  Drain();
  // InjectKey makes a whole press: QueryKey reads it once, and PollEvent gives a KeyDown then a
  // KeyUp, both for the main window.
  backend_->InjectKey(vk::Return);
  EXPECT_TRUE(backend_->QueryKey(vk::Return));
  EXPECT_FALSE(backend_->QueryKey(vk::Return));
  const auto events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, InputEvent::Type::KeyDown);
  EXPECT_EQ(events[1].type, InputEvent::Type::KeyUp);
  for (const auto& event : events) {
    EXPECT_EQ(event.key, vk::Return);
    EXPECT_EQ(event.window, kMainWindow);
  }
}

TEST_F(SdlBackendTest, APresentUploadsOnlyTheRowsItNames) {
  OpenMain();
  Surface image(605, 427, Rgb(10, 20, 30));
  backend_->Present(kMainWindow, image, 0, image.Height());
  image.FillRect(0, 0, 605, 427, Rgb(200, 100, 50));
  // Rows 100 to 119 take the new colour while 99 and 120 keep the old, so the first named row is
  // included and the last is not.
  backend_->Present(kMainWindow, image, 100, 120);
  EXPECT_EQ(ShownPixel(kMainWindow, 300, 99), Rgb(10, 20, 30));
  EXPECT_EQ(ShownPixel(kMainWindow, 300, 100), Rgb(200, 100, 50));
  EXPECT_EQ(ShownPixel(kMainWindow, 300, 119), Rgb(200, 100, 50));
  EXPECT_EQ(ShownPixel(kMainWindow, 300, 120), Rgb(10, 20, 30));
  // A window whose size changed takes the whole picture, whatever rows are named.
  Surface other(605, 300, Rgb(1, 2, 3));
  // The 605 x 300 picture differs from the window's last size, so it goes up whole although 0 to 0
  // names no rows.
  backend_->Present(kMainWindow, other, 0, 0);
  EXPECT_EQ(ShownPixel(kMainWindow, 300, 200), Rgb(1, 2, 3));
}

TEST_F(SdlBackendTest, PresentShowsTheImageAndMaximisedWindowsScaleByWholeFactors) {
  OpenMain();
  SDL_Window* window = backend_->NativeWindow(kMainWindow);
  ASSERT_NE(window, nullptr);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 605);
  EXPECT_EQ(height, 427);

  Surface image(605, 427, Rgb(10, 20, 30));
  image.Pixels()[0] = Rgb(255, 0, 0);
  image.Pixels()[605 * 427 - 1] = Rgb(0, 0, 255);
  image.Pixels()[50 * 605 + 100] = Rgb(0, 255, 0);
  backend_->Present(kMainWindow, image, 0, image.Height());
  EXPECT_EQ(ShownPixel(kMainWindow, 0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(ShownPixel(kMainWindow, 604, 426), Rgb(0, 0, 255));
  EXPECT_EQ(ShownPixel(kMainWindow, 300, 200), Rgb(10, 20, 30));

  // Twice the size plus a margin of 20 x 10: factor 2, centred on black.
  SDL_SetWindowSize(window, 1230, 864);
  // No Present follows the resize: draining lets the backend handle it and show the last picture
  // again at the new scale.
  Drain();
  // 1230 = 2 x 605 + 20 and 864 = 2 x 427 + 10, so the picture is drawn at factor 2 with margins
  // of 10 and 5; image pixel (0,0) covers 10..11 by 5..6, (604,426) ends at (1219,858), and (5,2)
  // and (1225,860) lie in the black margin.
  EXPECT_EQ(ShownPixel(kMainWindow, 5, 2), kBlack);
  EXPECT_EQ(ShownPixel(kMainWindow, 10, 5), Rgb(255, 0, 0));
  EXPECT_EQ(ShownPixel(kMainWindow, 11, 6), Rgb(255, 0, 0));
  EXPECT_EQ(ShownPixel(kMainWindow, 12, 7), Rgb(10, 20, 30));
  EXPECT_EQ(ShownPixel(kMainWindow, 10 + 1209, 5 + 853), Rgb(0, 0, 255));
  EXPECT_EQ(ShownPixel(kMainWindow, 1225, 860), kBlack);

  // Clicks come back in image pixels.
  PushMouse(kMainWindow, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10 + 201, 5 + 101);
  PushMouse(kMainWindow, SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10 + 201, 5 + 101);
  PushMouse(kMainWindow, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 5);
  const auto events = Drain();
  // Window point (211,106) maps to ((211 - 10) / 2, (106 - 5) / 2) = (100, 50); left reads as
  // button 1, right as 2, and the middle-button press is not delivered at all.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, InputEvent::Type::MouseDown);
  EXPECT_EQ(events[0].button, 1);
  EXPECT_EQ(events[0].x, 100);
  EXPECT_EQ(events[0].y, 50);
  EXPECT_EQ(events[1].type, InputEvent::Type::MouseUp);
  EXPECT_EQ(events[1].button, 2);
}

TEST_F(SdlBackendTest, AModalDialogTakesTheKeysUntilItCloses) {
  OpenMain();
  WindowSpec dialog;
  dialog.title = "設定";
  dialog.width = 300;
  dialog.height = 200;
  dialog.centred = true;
  backend_->OpenWindow(3, dialog);
  Drain();

  // The key goes to the open dialog, window 3, while each click names the window it was made in;
  // the dialog's x of 7 comes back unscaled.
  PushKey(true, SDLK_DOWN, SDL_SCANCODE_DOWN);
  PushMouse(kMainWindow, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5);
  PushMouse(3, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 8);
  auto events = Drain();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].window, 3);
  EXPECT_EQ(events[1].window, kMainWindow);
  EXPECT_EQ(events[2].window, 3);
  EXPECT_EQ(events[2].x, 7);

  // Events still queued for a window that closes are dropped with it.
  backend_->InjectKey(vk::Escape);
  backend_->CloseWindow(3);
  // Closing the dialog drops the Escape injected just before, so nothing drains; the next injected
  // key goes to the main window.
  EXPECT_EQ(backend_->NativeWindow(3), nullptr);
  EXPECT_TRUE(Drain().empty());
  backend_->InjectKey(vk::Escape);
  events = Drain();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].window, kMainWindow);
}

// The close request arrives as a single Close event for that window.
TEST_F(SdlBackendTest, TheCloseBoxBecomesACloseEvent) {
  OpenMain();
  Drain();
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  event.window.windowID = SDL_GetWindowID(backend_->NativeWindow(kMainWindow));
  SDL_PushEvent(&event);
  const auto events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, InputEvent::Type::Close);
  EXPECT_EQ(events[0].window, kMainWindow);
}

TEST_F(SdlBackendTest, DisplayFactsAndTheirFallbacks) {
  OpenMain();
  EXPECT_GT(backend_->DesktopWidth(), 0);
  EXPECT_GT(backend_->DesktopHeight(), 0);
  EXPECT_FALSE(backend_->DisplayIsPaletted());
  // The dummy display has no window manager to ask for the frame.
  EXPECT_EQ(backend_->CaptionHeight(), 23);
  EXPECT_EQ(backend_->FrameHeight(), 4);
  EXPECT_EQ(backend_->GetWindowState(), WindowState::Normal);
}

TEST_F(SdlBackendTest, WithNobodyToAnswerAMessageBoxTakesOk) {
  // The dummy video driver has nobody to answer, and the backend then returns Ok for an Ok/Cancel
  // box.
  EXPECT_EQ(backend_->MessageBox("よろしいですか？", "ゲームの終了", MbIcon::None, MbButtons::OkCancel), MbAnswer::Ok);
}

TEST_F(SdlBackendTest, TheAudioSourceIsCalledAndReleasedWhenRemoved) {
  auto token = std::make_shared<std::atomic<int>>(0);
  // Fills count x 2 samples, two per frame, and counts its calls; the token is shared only by this
  // test and the callback.
  backend_->SetAudioSource([token](int16_t* frames, int count) {
    for (int i = 0; i < count * 2; ++i) frames[i] = 0;
    token->fetch_add(1);
  });
  // Waits up to 4 s for the audio device to call the source at least once.
  for (int i = 0; i < 400 && token->load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GT(token->load(), 0) << "the device never asked for sound";
  backend_->SetAudioSource(nullptr);
  // A use count of 1 shows the backend dropped its copy of the callback, and the token with it.
  EXPECT_EQ(token.use_count(), 1) << "the removed source is still held";
}

TEST_F(SdlBackendTest, FontsAndSeedsAreAvailable) {
  // A positive width shows a font could measure the text; RandomSeed is only checked to run.
  EXPECT_GT(backend_->Fonts().TextWidth({12, true, false}, "ミルファーン"), 0);
  backend_->RandomSeed();
}

}  // namespace
}  // namespace orun
