/*
 * Reads and writes Standard MIDI Files. ReadSmfFile checks the size, loads the bytes and passes
 * them to ReadSmf, which checks the MThd header and walks the chunks, handing each MTrk body to
 * ReadTrack. ReadTrack decodes events through a bounds-checked Reader cursor into MidiEvents with
 * absolute ticks, keeping running status as it goes. WriteSmf reverses this: it turns absolute
 * ticks back into delta times with PutVlq and frames each track as an MTrk chunk. The first
 * problem found stops the parse, and its reason goes into one error string.
 */
#include "audio/smf.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "base/files.h"

namespace orun {

namespace {

// Take and Byte fail without moving the cursor. Vlq may already have consumed bytes when it fails,
// but every caller treats that failure as fatal.
struct Reader {
  const uint8_t* p;
  size_t left;
  bool Take(size_t n, const uint8_t*& out) {
    if (n > left) return false;
    out = p;
    p += n;
    left -= n;
    return true;
  }
  bool Byte(uint8_t& b) {
    if (left == 0) return false;
    b = *p++;
    --left;
    return true;
  }
  bool Be32(uint32_t& v) {
    const uint8_t* q;
    if (!Take(4, q)) return false;
    v = uint32_t(q[0]) << 24 | uint32_t(q[1]) << 16 | uint32_t(q[2]) << 8 | q[3];
    return true;
  }
  bool Be16(uint16_t& v) {
    const uint8_t* q;
    if (!Take(2, q)) return false;
    v = static_cast<uint16_t>(q[0] << 8 | q[1]);
    return true;
  }
  // Variable-length quantity: at most four bytes (28 bits).
  bool Vlq(uint32_t& v) {
    // Each byte adds 7 bits, high group first. For example, 0x81 0x00 gives 1 << 7 | 0 = 128. If
    // the fourth byte still has its top bit set, this returns false, so the largest value is
    // 0x0FFFFFFF.
    v = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b;
      if (!Byte(b)) return false;
      v = v << 7 | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
};

// Program change (Cx) and channel pressure (Dx) carry one data byte; the other channel messages
// carry two. Only called for statuses 0x80..0xEF.
int DataBytes(uint8_t status) {
  switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
      return 1;
    default:
      return 2;
  }
}

std::string Where(int track, size_t offset) {
  return "track " + std::to_string(track + 1) + " at byte " + std::to_string(offset);
}

bool ReadTrack(const uint8_t* begin, size_t size, int index, SmfTrack& track, std::string& error) {
  Reader r{begin, size};
  uint32_t tick = 0;
  uint8_t running = 0;
  bool ended = false;
  while (r.left > 0) {
    // This check sits at the top of the loop, so any byte after the end-of-track event is
    // rejected.
    if (ended) {
      error = Where(index, r.p - begin) + ": data after the end-of-track event";
      return false;
    }
    size_t at = r.p - begin;
    uint32_t delta;
    if (!r.Vlq(delta)) {
      error = Where(index, at) + ": bad or truncated delta time";
      return false;
    }
    // Keeps absolute ticks within 28 bits. The check is written as a subtraction so it cannot
    // overflow. For example, tick 0x0FFFFFF0 plus delta 0x20 fails, because 0x20 > 0x0F.
    if (delta > 0x0FFFFFFFu - tick) {
      error = Where(index, at) + ": track too long";
      return false;
    }
    tick += delta;
    MidiEvent e;
    e.tick = tick;
    uint8_t b;
    if (!r.Byte(b)) {
      error = Where(index, at) + ": event missing after delta time";
      return false;
    }
    // Running status: the last channel status is reused, and `b` is already its first data byte.
    if (b < 0x80) {
      if (running == 0) {
        error = Where(index, at) + ": data byte without a status (no running status)";
        return false;
      }
      e.status = running;
      e.data.push_back(b);
      if (DataBytes(running) == 2) {
        if (!r.Byte(b) || b >= 0x80) {
          error = Where(index, at) + ": channel message missing a data byte";
          return false;
        }
        e.data.push_back(b);
      }
    } else if (b < 0xF0) {
      running = b;
      e.status = b;
      for (int i = 0; i < DataBytes(b); ++i) {
        uint8_t d;
        if (!r.Byte(d) || d >= 0x80) {
          error = Where(index, at) + ": channel message missing a data byte";
          return false;
        }
        e.data.push_back(d);
      }
    } else if (b == 0xF0 || b == 0xF7) {
      // Because running status is cleared here and at the meta event below, a data byte straight
      // after a sysex or meta event is an error.
      running = 0;  // sysex cancels running status
      e.status = b;
      uint32_t len;
      const uint8_t* q;
      if (!r.Vlq(len) || !r.Take(len, q)) {
        error = Where(index, at) + ": sysex length runs past the end of the track";
        return false;
      }
      e.data.assign(q, q + len);
    } else if (b == 0xFF) {
      running = 0;
      e.status = b;
      uint32_t len;
      const uint8_t* q;
      if (!r.Byte(e.meta) || e.meta >= 0x80) {
        error = Where(index, at) + ": meta event without a type";
        return false;
      }
      if (!r.Vlq(len) || !r.Take(len, q)) {
        error = Where(index, at) + ": meta event length runs past the end of the track";
        return false;
      }
      e.data.assign(q, q + len);
      if (e.meta == kMetaTempo) {
        // A tempo must be three bytes and not zero. BuildSequence multiplies tick deltas by the
        // tempo, so a zero tempo would stop time.
        if (len != 3 || (e.data[0] | e.data[1] | e.data[2]) == 0) {
          error = Where(index, at) + ": bad tempo event";
          return false;
        }
      } else if (e.meta == kMetaEndOfTrack) {
        if (len != 0) {
          error = Where(index, at) + ": end-of-track event with data";
          return false;
        }
        ended = true;
      }
    } else {
      // Reached for 0xF1..0xFE, the system common and real-time statuses, which have no encoding
      // inside a track.
      error = Where(index, at) + ": status byte " + std::to_string(b) + " is not allowed in a file";
      return false;
    }
    track.events.push_back(std::move(e));
  }
  if (!ended) {
    error = "track " + std::to_string(index + 1) + ": no end-of-track event";
    return false;
  }
  return true;
}

}  // namespace

bool ReadSmf(const uint8_t* bytes, size_t size, Smf& out, std::string* error) {
  std::string unused;
  // `why` points either at the caller's string or at a local one, so the code can always assign to
  // it without a null check.
  std::string& why = error ? *error : unused;
  out = Smf{};
  Reader r{bytes, size};
  const uint8_t* id;
  uint32_t len;
  if (!r.Take(4, id) || std::string(reinterpret_cast<const char*>(id), 4) != "MThd") {
    why = "not a MIDI file (no MThd header)";
    return false;
  }
  const uint8_t* head;
  // The header may be longer than 6 bytes. The whole header is taken, but only its first six bytes
  // are read, through `h`, so the three Be16 calls below cannot fail.
  if (!r.Be32(len) || len < 6 || !r.Take(len, head)) {
    why = "bad header length";
    return false;
  }
  Reader h{head, len};
  uint16_t format, tracks;
  h.Be16(format);
  h.Be16(tracks);
  h.Be16(out.division);
  if (format > 1) {
    why = "format " + std::to_string(format) + " is not supported (only 0 and 1)";
    return false;
  }
  // Format 0 must have exactly one track. Any format needs at least one.
  if (tracks == 0 || (format == 0 && tracks != 1)) {
    why = "format " + std::to_string(format) + " with " + std::to_string(tracks) + " tracks";
    return false;
  }
  // Rejects a zero division, and SMPTE timing with zero ticks per frame, because both give
  // BuildSequence a zero time unit.
  if (out.division == 0 || ((out.division & 0x8000) && (out.division & 0xFF) == 0)) {
    why = "bad time division";
    return false;
  }
  out.format = format;
  // Only MTrk chunks count toward the declared total. Foreign chunks are skipped, and anything
  // after the last expected track is never read.
  while (out.tracks.size() < tracks) {
    if (r.left == 0) {
      why = "expected " + std::to_string(tracks) + " tracks, found " + std::to_string(out.tracks.size());
      return false;
    }
    if (!r.Take(4, id) || !r.Be32(len)) {
      why = "truncated chunk header";
      return false;
    }
    const uint8_t* body;
    if (!r.Take(len, body)) {
      why = "chunk length " + std::to_string(len) + " runs past the end of the file";
      return false;
    }
    if (std::string(reinterpret_cast<const char*>(id), 4) != "MTrk") continue;  // foreign chunks are skipped
    SmfTrack track;
    if (!ReadTrack(body, len, static_cast<int>(out.tracks.size()), track, why)) return false;
    out.tracks.push_back(std::move(track));
  }
  return true;
}

// The size check applies only when file_size succeeds. If it fails, ReadWhole decides whether the
// file can be read.
bool ReadSmfFile(const std::string& path, Smf& out, std::string* error) {
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kSmfMaxFileSize) {
    if (error) *error = "file too large for a MIDI file";
    return false;
  }
  std::string bytes;
  if (!ReadWhole(path, bytes)) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  return ReadSmf(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, error);
}

namespace {

// Collects the 7-bit groups lowest first and emits them in reverse, so the highest group comes
// first with the continuation bit set. For example, 128 gives buf {0x00, 0x81}, written as 0x81
// 0x00. Five groups cover any 32-bit value.
void PutVlq(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7F;
  while (v >>= 7) buf[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
  while (n > 0) out.push_back(buf[--n]);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

}  // namespace

// Events are written in stored order. Channel messages always carry their full status (no running
// status), and the header length is always 6.
std::vector<uint8_t> WriteSmf(const Smf& smf) {
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
  Put32(out, 6);
  Put16(out, static_cast<uint16_t>(smf.format));
  Put16(out, static_cast<uint16_t>(smf.tracks.size()));
  Put16(out, smf.division);
  for (const SmfTrack& t : smf.tracks) {
    std::vector<uint8_t> body;
    uint32_t last = 0;
    bool ended = false;
    for (const MidiEvent& e : t.events) {
      if (ended) break;
      // A tick earlier than the previous event is clamped to it, so the delta can never wrap
      // around.
      uint32_t tick = std::max(e.tick, last);
      PutVlq(body, tick - last);
      last = tick;
      body.push_back(e.status);
      if (e.status == 0xFF) {
        body.push_back(e.meta);
        PutVlq(body, static_cast<uint32_t>(e.data.size()));
        ended = e.meta == kMetaEndOfTrack;
      } else if (e.status == 0xF0 || e.status == 0xF7) {
        PutVlq(body, static_cast<uint32_t>(e.data.size()));
      }
      body.insert(body.end(), e.data.begin(), e.data.end());
    }
    // The appended end-of-track event has delta 0, so the track ends at its last event.
    if (!ended) body.insert(body.end(), {0x00, 0xFF, kMetaEndOfTrack, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    // The chunk length is known only once the body is built, which is why each body is assembled
    // separately.
    Put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

}  // namespace orun
