#pragma once
// The audio device: opened once on the first source, 44100 Hz 16-bit stereo, fed from SDL's
// audio thread by the game's source. Without a usable device the game simply stays silent.
#include <SDL_audio.h>

#include <string>

#include "platform/backend.h"

namespace orun {

class SdlAudio {
 public:
  // `subsystemReady`: SDL's audio subsystem started; when it did not, no device is ever tried.
  explicit SdlAudio(bool subsystemReady) : unavailable_(!subsystemReady) {}
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // A null source pauses the device (it plays silence once resumed until a new source arrives).
  void SetSource(Backend::AudioSource source);
  bool Playing() const { return device_ != 0 && playing_; }
  const std::string& Problem() const { return problem_; }

 private:
  static void SDLCALL Fill(void* self, Uint8* stream, int length);
  bool Open();

  SDL_AudioDeviceID device_ = 0;
  bool unavailable_;
  std::string problem_;
  bool playing_ = false;
  Backend::AudioSource source_;  // read on the audio thread; swapped under the device lock
};

}  // namespace orun
