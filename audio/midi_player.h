#pragma once
// Plays one MIDI file through the synthesizer. The game thread opens, plays, stops and asks for the
// mode; the audio thread renders. One short lock hands commands over; the audio thread alone
// drives the synthesizer.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "audio/sequencer.h"
#include "audio/synth.h"

namespace orun {

class MidiPlayer {
 public:
  explicit MidiPlayer(std::string soundFont = kDefaultSoundFont);
  ~MidiPlayer();
  MidiPlayer(const MidiPlayer&) = delete;
  MidiPlayer& operator=(const MidiPlayer&) = delete;

  // The soundfont for the next Open (tests and tools); drops a synthesizer already made.
  void SetSoundFont(const std::string& path);
  std::string SoundFont() const;

  // With the output off the player keeps exact time but makes no sound and loads no soundfont
  // (runs that record nothing need not pay for the synthesizer).
  void SetOutput(bool on);

  // Loads and checks the file; false with a reason when it is missing or not a valid MIDI file.
  // The synthesizer is made on the first open.
  bool Open(const std::string& path, std::string& error);
  // The same for a file already in memory.
  bool OpenData(const uint8_t* bytes, size_t size, std::string& error);
  void Play();  // from the start, unless already playing
  void Stop();  // sounding notes are released
  void Close();
  bool IsOpen() const;
  // "playing" from Play until the exact end of the piece, then "stopped".
  std::string Mode() const;
  // Length of the open piece in samples at 44100 Hz (0 when closed).
  uint64_t EndSample() const;
  // Why the music is silent ("" once a synthesizer plays): no soundfont, no synthesizer.
  std::string SilenceReason() const;

  // The audio source: interleaved 16-bit stereo at 44100 Hz.
  void Render(int16_t* frames, int count);

 private:
  bool Load(const Smf& smf);

  mutable std::mutex mu_;
  std::string soundFont_;
  bool output_ = true;
  std::shared_ptr<Synth> synth_;
  std::shared_ptr<const Sequence> seq_;
  bool playing_ = false;
  bool ended_ = false;
  bool restart_ = false;  // the next render starts from the top
  bool release_ = false;  // the next render releases every note
  uint64_t generation_ = 0;
  uint64_t pos_ = 0;  // samples played since Play
  size_t next_ = 0;   // next event to send
};

}  // namespace orun
