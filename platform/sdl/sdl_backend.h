#pragma once
// The real desktop: SDL2 windows, input, audio device and timing.
#include <memory>

#include "platform/backend.h"

struct SDL_Window;

namespace orun {

class SdlBackend : public Backend {
 public:
  // Starts SDL video (throws std::runtime_error with SDL's message when it cannot), audio when it
  // can, and the UI font.
  SdlBackend();
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  uint32_t Now() override;
  void SleepUntil(uint32_t deadline) override;
  bool PollEvent(InputEvent& event) override;
  void WaitEvent(uint32_t deadline) override;

  bool QueryKey(int vk) override;
  bool KeyHeld(int vk) override;
  bool MouseButtonHeld(int button) override;
  void InjectKey(int vk) override;

  void OpenWindow(WindowId id, const WindowSpec& desc) override;
  void CloseWindow(WindowId id) override;
  void SetWindowTitle(WindowId id, const std::string& title) override;
  void Present(WindowId id, const Surface& image, int changedTop, int changedBottom) override;
  void SetWindowPosition(int left, int top) override;
  void GetWindowPosition(int& left, int& top) override;
  WindowState GetWindowState() override;
  void SetWindowState(WindowState state) override;
  void SetBusyPointer(bool busy) override;

  int DesktopWidth() override;
  int DesktopHeight() override;
  bool DisplayIsPaletted() override;
  int CaptionHeight() override;
  int FrameHeight() override;

  MbAnswer MessageBox(const std::string& text, const std::string& caption, MbIcon icon,
                      MbButtons buttons) override;

  void SetAudioSource(AudioSource source) override;
  std::string AudioProblem() override;
  bool OpenDocument(const std::string& path) override;
  bool AcquireInstanceLock(const std::string& dir) override;
  std::vector<std::string> SetKeyMap(const std::vector<std::pair<std::string, int>>& keys) override;
  FontRasterizer& Fonts() override;
  uint32_t RandomSeed() override;
  LocalDateTime LocalTime() override;
  std::vector<std::string> LibraryVersions() override;

  // The SDL window behind one of ours (null when it is not open); for the entry code and tests.
  SDL_Window* NativeWindow(WindowId id);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orun
