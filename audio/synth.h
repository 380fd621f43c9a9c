#pragma once
// The software synthesizer (FluidSynth with a General MIDI soundfont). Without a soundfont or a
// synthesizer it stays silent and says why; it never prints to the console.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orun {

constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// A fuller General MIDI soundfont, used instead when the distribution's package is installed.
constexpr const char* kFullerSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// The soundfont to play with: the one configured when there is one, else the fuller one when it
// is installed, else the default.
std::string ChooseSoundFont(const std::string& configured);
// The synthesizer library's version, as the version box shows it.
std::string SynthLibraryVersion();

class Synth {
 public:
  explicit Synth(const std::string& soundFont = kDefaultSoundFont, int rate = 44100);
  ~Synth();
  Synth(const Synth&) = delete;
  Synth& operator=(const Synth&) = delete;

  bool Ready() const { return synth_ != nullptr; }
  // Why the synthesizer is silent, "" when it is ready.
  const std::string& SilenceReason() const { return reason_; }

  void Message(uint8_t status, uint8_t data1, uint8_t data2);
  void Sysex(const std::vector<uint8_t>& body);  // without F0 and F7
  // Releases every sounding note (they fade with their release).
  void NotesOff();
  // Controllers and programs back to their defaults, all sound cut.
  void Reset();
  // True while any voice still sounds.
  bool Sounding() const;
  // Interleaved 16-bit stereo; silence when not ready.
  void Render(int16_t* frames, int count);

 private:
  void* settings_ = nullptr;  // fluid_settings_t
  void* synth_ = nullptr;     // fluid_synth_t
  std::string reason_;
};

}  // namespace orun
