#include "platform/sdl/sdl_audio.h"

#include <cstring>
#include <utility>

namespace orun {

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kFrames = 1024;
constexpr int kBytesPerFrame = kChannels * 2;
}  // namespace

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

bool SdlAudio::Open() {
  if (device_ != 0) return true;
  if (unavailable_) {
    if (problem_.empty()) problem_ = "no audio device (the audio system did not start)";
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kFrames;
  want.callback = &SdlAudio::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the device really plays.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    unavailable_ = true;  // tried once; a silent game is better than a message per tune
    problem_ = std::string("no audio device (") + SDL_GetError() + ")";
    return false;
  }
  return true;
}

void SdlAudio::SetSource(Backend::AudioSource source) {
  if (!source) {
    if (device_ == 0) return;
    SDL_PauseAudioDevice(device_, 1);
    playing_ = false;
    SDL_LockAudioDevice(device_);
    Backend::AudioSource old = std::exchange(source_, nullptr);
    SDL_UnlockAudioDevice(device_);
    return;  // `old` is released here, outside the lock
  }
  if (!Open()) return;
  SDL_LockAudioDevice(device_);
  std::swap(source_, source);
  SDL_UnlockAudioDevice(device_);
  SDL_PauseAudioDevice(device_, 0);
  playing_ = true;
}

void SDLCALL SdlAudio::Fill(void* self, Uint8* stream, int length) {
  auto* audio = static_cast<SdlAudio*>(self);
  const int frames = length / kBytesPerFrame;
  if (!audio->source_ || frames <= 0) {
    std::memset(stream, 0, static_cast<size_t>(length));
    return;
  }
  try {
    audio->source_(reinterpret_cast<int16_t*>(stream), frames);
  } catch (...) {
    // An exception must not cross SDL's audio thread.
    std::memset(stream, 0, static_cast<size_t>(length));
  }
}

}  // namespace orun
