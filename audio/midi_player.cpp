/*
 * Holds one built sequence and a synthesizer, shared between the game thread's commands and the
 * audio thread's Render. Commands change flags under the mutex and bump generation_. Render copies
 * the state under the lock, renders without it, then writes its position back only if no command
 * came in meanwhile. restart_ and release_ are one-shot requests that the next Render consumes;
 * messages, resets and rendering reach the synthesizer only from Render.
 */
#include "audio/midi_player.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

namespace orun {

MidiPlayer::MidiPlayer(std::string soundFont) : soundFont_(std::move(soundFont)) {}

MidiPlayer::~MidiPlayer() = default;

void MidiPlayer::SetSoundFont(const std::string& path) {
  std::lock_guard lock(mu_);
  soundFont_ = path;
  // With the synthesizer dropped, the next Load builds one from the new font.
  synth_.reset();
}

void MidiPlayer::SetOutput(bool on) {
  std::lock_guard lock(mu_);
  output_ = on;
}

bool MidiPlayer::Open(const std::string& path, std::string& error) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
    error = "file not found: " + path;
    return false;
  }
  Smf smf;
  if (!ReadSmfFile(path, smf, &error)) return false;
  return Load(smf);
}

bool MidiPlayer::OpenData(const uint8_t* bytes, size_t size, std::string& error) {
  Smf smf;
  if (!ReadSmf(bytes, size, smf, &error)) return false;
  return Load(smf);
}

bool MidiPlayer::Load(const Smf& smf) {
  auto seq = std::make_shared<const Sequence>(BuildSequence(smf));

  std::shared_ptr<Synth> synth;
  std::string font;
  bool output;
  {
    std::lock_guard lock(mu_);
    synth = synth_;
    font = soundFont_;
    output = output_;
  }
  // Loading the soundfont takes a moment: done once, outside the lock.
  if (!synth && output) synth = std::make_shared<Synth>(font);

  std::lock_guard lock(mu_);
  // The new synthesizer is kept only if none was stored meanwhile and the font did not change
  // while it was built; otherwise it is discarded and the next load builds again.
  if (!synth_ && synth && font == soundFont_) synth_ = synth;
  seq_ = std::move(seq);
  // A piece replaced while playing has its notes released on the next render; the new piece waits,
  // stopped, for Play.
  if (playing_) release_ = true;
  playing_ = false;
  ended_ = false;
  ++generation_;
  return true;
}

void MidiPlayer::Play() {
  std::lock_guard lock(mu_);
  // Play during playback is ignored; once the end has been reached it starts again from sample 0.
  if (!seq_ || (playing_ && !ended_)) return;
  playing_ = true;
  ended_ = false;
  restart_ = true;
  pos_ = 0;
  next_ = 0;
  ++generation_;
}

void MidiPlayer::Stop() {
  std::lock_guard lock(mu_);
  if (!playing_) return;
  playing_ = false;
  release_ = true;
  ++generation_;
}

void MidiPlayer::Close() {
  Stop();
  std::lock_guard lock(mu_);
  seq_.reset();
  ++generation_;
}

bool MidiPlayer::IsOpen() const {
  std::lock_guard lock(mu_);
  return seq_ != nullptr;
}

std::string MidiPlayer::Mode() const {
  std::lock_guard lock(mu_);
  return seq_ && playing_ && !ended_ ? "playing" : "stopped";
}

uint64_t MidiPlayer::EndSample() const {
  std::lock_guard lock(mu_);
  return seq_ ? seq_->endSample : 0;
}

std::string MidiPlayer::SoundFont() const {
  std::lock_guard lock(mu_);
  return soundFont_;
}

std::string MidiPlayer::SilenceReason() const {
  std::lock_guard lock(mu_);
  if (!synth_) return "";
  return synth_->SilenceReason();
}

void MidiPlayer::Render(int16_t* frames, int count) {
  if (count <= 0) return;
  std::shared_ptr<const Sequence> seq;
  std::shared_ptr<Synth> synth;
  bool playing, restart, release;
  uint64_t generation, pos;
  size_t next;
  {
    std::lock_guard lock(mu_);
    seq = seq_;
    if (output_) synth = synth_;
    playing = seq && playing_ && !ended_;
    restart = std::exchange(restart_, false);
    release = std::exchange(release_, false);
    generation = generation_;
    pos = pos_;
    next = next_;
  }

  // Without a ready synthesizer the buffer is silence, but the timing below still advances, so
  // Mode still turns to "stopped" at the right moment.
  if (!synth || !synth->Ready()) {
    std::memset(frames, 0, static_cast<size_t>(count) * 2 * sizeof(int16_t));
  } else {
    if (release) synth->NotesOff();
    if (restart) synth->Reset();
  }
  bool ended = false;
  if (playing) {
    // Events go out at their exact sample: render up to each one, then send it.
    const uint64_t stop = pos + static_cast<uint64_t>(count);
    int done = 0;
    while (next < seq->events.size() && seq->events[next].sample < stop) {
      const SequencedEvent& e = seq->events[next];
      // upTo is the event's offset in this buffer; max places an event already behind pos + done
      // at the current point. Example: pos 1000, count 512, two events at 1100: the first renders
      // frames 0..99, then is sent; the second renders nothing and goes out at once. Frames are
      // stereo pairs, hence the factor 2.
      int upTo = static_cast<int>(std::max(e.sample, pos + done) - pos);
      if (synth && synth->Ready()) {
        if (upTo > done) synth->Render(frames + 2 * done, upTo - done);
        if (e.status == 0xF0)
          synth->Sysex(seq->sysex[e.sysex]);
        else
          synth->Message(e.status, e.data1, e.data2);
      }
      done = upTo;
      ++next;
    }
    if (synth && synth->Ready() && done < count) synth->Render(frames + 2 * done, count - done);
    pos = stop;
    if (pos >= seq->endSample) {
      // Whatever sits exactly on the end (the last note-offs) still goes out.
      for (; next < seq->events.size(); ++next) {
        const SequencedEvent& e = seq->events[next];
        if (!synth || !synth->Ready()) continue;
        if (e.status == 0xF0)
          synth->Sysex(seq->sysex[e.sysex]);
        else
          synth->Message(e.status, e.data1, e.data2);
      }
      ended = true;
    }
  } else if (synth && synth->Ready() && synth->Sounding()) {
    synth->Render(frames, count);  // release tails
  } else if (synth && synth->Ready()) {
    std::memset(frames, 0, static_cast<size_t>(count) * 2 * sizeof(int16_t));
  }

  std::lock_guard lock(mu_);
  if (generation_ != generation) return;  // a command came in meanwhile: it decides
  pos_ = pos;
  next_ = next;
  if (ended) ended_ = true;
}

}  // namespace orun
