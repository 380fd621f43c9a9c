/*
 * Wraps FluidSynth. The constructor checks that the soundfont exists, creates the settings and the
 * synthesizer, and loads the soundfont. Each failure records a reason and leaves synth_ null.
 * Every later method checks synth_ and does nothing when it is null, except Render, which writes
 * silence, so a Synth that failed to start can still be driven. Channel messages are dispatched by
 * their high nibble to FluidSynth calls. Render writes interleaved stereo 16-bit frames. The
 * destructor frees the synthesizer, then its settings.
 */
#include "audio/synth.h"

#include <fluidsynth.h>

#include <cstring>
#include <filesystem>
#include <mutex>

namespace orun {

namespace {

// FluidSynth logs to the console by default; the game reports problems through its state instead.
void SilenceFluidLog() {
  // call_once installs the null handlers only once, however many Synth objects are built or on
  // whichever threads.
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
  });
}

// The default gain (0.2) is very quiet with TimGM6mb; at 1.0 our fullest pieces peak a little
// under -6 dBFS.
constexpr double kGain = 1.0;

}  // namespace

std::string SynthLibraryVersion() {
  return fluid_version_str();
}

// The fuller soundfont is used only if it exists as a regular file. The default is returned
// unchecked, and the constructor reports it if it is missing.
std::string ChooseSoundFont(const std::string& configured) {
  if (!configured.empty()) return configured;
  std::error_code ec;
  if (std::filesystem::is_regular_file(kFullerSoundFont, ec)) return kFullerSoundFont;
  return kDefaultSoundFont;
}

Synth::Synth(const std::string& soundFont, int rate) {
  SilenceFluidLog();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(soundFont, ec)) {
    reason_ = "no soundfont: " + soundFont + " is missing";
    return;
  }
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) {
    reason_ = "the synthesizer could not be set up";
    return;
  }
  // Stored straight away, so the destructor frees the settings even if a later step fails.
  settings_ = settings;
  fluid_settings_setnum(settings, "synth.sample-rate", rate);
  fluid_settings_setnum(settings, "synth.gain", kGain);
  // Our own lock guards every call; the synthesizer's own is not needed.
  fluid_settings_setint(settings, "synth.threadsafe-api", 0);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (!synth) {
    reason_ = "the synthesizer could not be created";
    return;
  }
  if (fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
    // synth_ is not yet set, so the destructor would not free this synthesizer; it must be deleted
    // here.
    delete_fluid_synth(synth);
    reason_ = "the soundfont " + soundFont + " could not be loaded";
    return;
  }
  synth_ = synth;
}

Synth::~Synth() {
  if (synth_) delete_fluid_synth(static_cast<fluid_synth_t*>(synth_));
  if (settings_) delete_fluid_settings(static_cast<fluid_settings_t*>(settings_));
}

void Synth::Message(uint8_t status, uint8_t d1, uint8_t d2) {
  auto* s = static_cast<fluid_synth_t*>(synth_);
  if (!s) return;
  int ch = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(s, ch, d1);
      break;
    case 0x90:
      // A note-on with velocity 0 is treated as a note-off, as MIDI defines it.
      d2 ? fluid_synth_noteon(s, ch, d1, d2) : fluid_synth_noteoff(s, ch, d1);
      break;
    case 0xA0:
      fluid_synth_key_pressure(s, ch, d1, d2);
      break;
    case 0xB0:
      fluid_synth_cc(s, ch, d1, d2);
      break;
    case 0xC0:
      fluid_synth_program_change(s, ch, d1);
      break;
    case 0xD0:
      fluid_synth_channel_pressure(s, ch, d1);
      break;
    case 0xE0:
      // Builds the 14-bit bend value: d1 is the low 7 bits and d2 the high 7 bits. For example, d1
      // 0x00 with d2 0x40 gives 8192, the centre.
      fluid_synth_pitch_bend(s, ch, d1 | d2 << 7);
      break;
    default:
      break;
  }
}

void Synth::Sysex(const std::vector<uint8_t>& body) {
  auto* s = static_cast<fluid_synth_t*>(synth_);
  if (!s || body.empty()) return;
  // The body has no F0/F7 framing, as BuildSequence stores it. The null response arguments ask for
  // no reply.
  fluid_synth_sysex(s, reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size()), nullptr, nullptr,
                    nullptr, 0);
}

void Synth::NotesOff() {
  auto* s = static_cast<fluid_synth_t*>(synth_);
  if (!s) return;
  for (int ch = 0; ch < 16; ++ch) {
    fluid_synth_all_notes_off(s, ch);
    fluid_synth_cc(s, ch, 64, 0);  // a held pedal would keep them sounding
  }
}

void Synth::Reset() {
  auto* s = static_cast<fluid_synth_t*>(synth_);
  if (s) fluid_synth_system_reset(s);
}

// Counts active voices, so release tails still sounding after NotesOff keep this true.
bool Synth::Sounding() const {
  auto* s = static_cast<fluid_synth_t*>(synth_);
  return s && fluid_synth_get_active_voice_count(s) > 0;
}

void Synth::Render(int16_t* frames, int count) {
  auto* s = static_cast<fluid_synth_t*>(synth_);
  if (!s) {
    // Two int16 samples per frame, left and right.
    std::memset(frames, 0, static_cast<size_t>(count) * 2 * sizeof(int16_t));
    return;
  }
  // Left goes to offset 0 and right to offset 1 of the same buffer, each with stride 2, which
  // gives interleaved stereo frames.
  fluid_synth_write_s16(s, count, frames, 0, 2, frames, 1, 2);
}

}  // namespace orun
