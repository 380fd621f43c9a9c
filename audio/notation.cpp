/*
 * Compiles a text notation into a format 1 standard MIDI file. CompileNotation reads line by line:
 * header lines set the title, tempo, time signature, macros and parts. Every other line has its
 * macros expanded and is appended to the latest part's body, together with the source line of each
 * character. Each part is then run by a PartCompiler into timed channel events, with tempo changes
 * collected in one shared list, and all parts must end together on a bar line. Any error throws a
 * Failure carrying its line, which becomes "source:line: message" and a false result.
 */
#include "audio/notation.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "audio/smf.h"

namespace orun {

namespace {

// Ticks per quarter note, also the file's division; a whole note is 1920 ticks, so a length n is
// 1920/n ticks, e.g. 8 gives 240.
constexpr uint32_t kQuarter = 480;
constexpr uint32_t kWhole = kQuarter * 4;
constexpr uint32_t kMaxTicks = 0x0FFFFFF0;
// Block counts every character it reads, and a repeat pass reads its text again, so this bounds
// the total work.
constexpr uint64_t kMaxWork = 4'000'000;  // characters read, repeats included

const uint8_t kGmSystemOn[] = {0x7E, 0x7F, 0x09, 0x01, 0xF7};
const uint8_t kGsReset[] = {0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};

// Drum names of the percussion channel (General MIDI key numbers).
const std::map<std::string, int> kDrums = {
    {"bd", 36}, {"bk", 35}, {"rs", 37}, {"sd", 38}, {"cp", 39}, {"se", 40}, {"lf", 41}, {"hh", 42},
    {"hf", 43}, {"ph", 44}, {"lt", 45}, {"oh", 46}, {"mt", 47}, {"hm", 48}, {"cr", 49}, {"ht", 50},
    {"rd", 51}, {"cn", 52}, {"rb", 53}, {"ta", 54}, {"sp", 55}, {"cb", 56}, {"cs", 57}, {"vs", 58},
    {"re", 59}, {"hb", 60}, {"lb", 61}, {"mc", 62}, {"hc", 63}, {"lc", 64}, {"ti", 65}, {"tl", 66},
    {"ag", 67}, {"al", 68}, {"ca", 69}, {"ma", 70}, {"wh", 71}, {"ws", 72}, {"gu", 73}, {"gl", 74},
    {"cl", 75}, {"wb", 76}, {"wl", 77}, {"cm", 78}, {"co", 79}, {"tm", 80}, {"to", 81}};

struct Failure {
  int line;
  std::string what;
};

// One channel message of a part at its tick. order sorts messages at the same tick as 0 note-offs,
// 1 programs and controllers, 2 note-ons, so a key struck again is released before it sounds.
struct Note {
  uint32_t tick;
  int order;  // note-offs first, then controls, then note-ons at the same tick
  std::vector<uint8_t> bytes;
};

struct Part {
  std::string name;
  int line = 0;
  int channel = 0;  // 0-based
  int program = 1;  // 1-based as in the General MIDI list
  int volume = 100, pan = 64, reverb = 40, chorus = 0;
  std::string body;
  std::vector<int> lineOf;  // source line of each body character
  std::vector<Note> events;
  // Ticks the part lasts, set by Run; CompileNotation requires every part to reach the same
  // length.
  uint32_t length = 0;
};

struct Tempo {
  uint32_t tick;
  double bpm;
};

// Plays one part's text into events.
class PartCompiler {
 public:
  // Channel 9 (counted from 0) makes a drum part, where letters name drums instead of pitches.
  PartCompiler(Part& part, uint32_t barTicks, std::vector<Tempo>& tempos)
      : p_(part), bar_(barTicks), tempos_(tempos), drums_(part.channel == 9) {}

  void Run() {
    Block(0, p_.body.size(), 0);
    p_.length = tick_;
  }

 private:
  // Maps a body offset back to its source line, clamping offsets past the end to the last
  // character; Advance passes 0, which reports the part's first body line.
  [[noreturn]] void Fail(size_t at, const std::string& what) {
    int line = p_.lineOf.empty() ? p_.line : p_.lineOf[std::min(at, p_.lineOf.size() - 1)];
    throw Failure{line, "part " + p_.name + ": " + what};
  }

  bool Digit(size_t i) const { return i < end_ && std::isdigit(static_cast<unsigned char>(p_.body[i])); }

  // Reads the decimal digits at i; reading stops once the value reaches 100000, above every hi
  // used here, so a long run of digits fails the range check instead of overflowing. at is where
  // the command began, for the message.
  int Number(size_t& i, size_t at, int lo, int hi, const char* what) {
    if (!Digit(i)) Fail(at, std::string("a number is missing after ") + what);
    long v = 0;
    while (Digit(i) && v < 100000) v = v * 10 + (p_.body[i++] - '0');
    if (v < lo || v > hi)
      Fail(at, std::string(what) + " " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
                   std::to_string(hi));
    return static_cast<int>(v);
  }

  // A length: optional number (whole / n) with dots, and ^ ties; the default length otherwise.
  uint32_t Length(size_t& i, size_t at) {
    uint32_t total = OneLength(i, at);
    while (i < end_ && p_.body[i] == '^') {
      ++i;
      total += OneLength(i, at);
    }
    return total;
  }

  // Each dot adds half of the previous addition, truncated. Example: "8.." gives 240, then
  // 240+120+60 = 420; a bare "." at the default quarter gives 480+240 = 720.
  uint32_t OneLength(size_t& i, size_t at) {
    uint32_t len = length_;
    if (Digit(i)) {
      int n = Number(i, at, 1, 1920, "length");
      // A length such as 7 is refused, so every length is a whole number of ticks.
      if (kWhole % n) Fail(at, "length " + std::to_string(n) + " does not divide a whole note");
      len = kWhole / n;
    }
    uint32_t add = len;
    while (i < end_ && p_.body[i] == '.') {
      ++i;
      add /= 2;
      len += add;
    }
    return len;
  }

  int Pitch(size_t& i, size_t at, int octave) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    // base gives each letter a..g its semitone above C; (octave+1)*12 puts o4 c at 60, then the
    // transposition and each + or - are added. Example: o4 f+ gives 60+5+1 = 66.
    int key = (octave + 1) * 12 + base[p_.body[i++] - 'a'] + transpose_;
    while (i < end_ && (p_.body[i] == '+' || p_.body[i] == '-')) key += p_.body[i++] == '-' ? -1 : 1;
    if (key < 0 || key > 127) Fail(at, "note outside the MIDI range");
    return key;
  }

  // Whether a drum name starts at i (drum names win over the one-letter commands).
  bool IsDrum(size_t i) {
    // Reads the whole run of letters at i on a copy, so "bd8" is checked as "bd" and i does not
    // move.
    size_t j = i;
    std::string name = DrumName(j);
    return kDrums.count(name) > 0;
  }

  size_t DrumNameLength(size_t i) const { return DrumName(i).size(); }

  std::string DrumName(size_t& i) const {
    size_t s = i;
    while (i < end_ && std::isalpha(static_cast<unsigned char>(p_.body[i]))) ++i;
    return p_.body.substr(s, i - s);
  }

  int DrumKey(size_t& i, size_t at) {
    std::string name = DrumName(i);
    auto it = kDrums.find(name);
    if (it == kDrums.end()) Fail(at, "unknown drum \"" + name + "\"");
    return it->second;
  }

  void Sound(const std::vector<int>& keys, uint32_t len) {
    // Drum notes are cut at 120 ticks, or at their length if shorter; other notes sound gate_
    // percent of their length, at least one tick. Example: a quarter at q90 holds 432 ticks.
    uint32_t gate = drums_ ? std::min<uint32_t>(len, kQuarter / 4) : std::max<uint32_t>(1, len * gate_ / 100);
    for (int k : keys) {
      p_.events.push_back(
          {tick_,
           2,
           {static_cast<uint8_t>(0x90 | p_.channel), static_cast<uint8_t>(k), static_cast<uint8_t>(velocity_)}});
      p_.events.push_back({tick_ + gate, 0, {static_cast<uint8_t>(0x80 | p_.channel), static_cast<uint8_t>(k), 0}});
    }
    Advance(len);
  }

  void Advance(uint64_t len) {
    // The sum is taken in 64 bits, so a long rest times its count cannot wrap before the check.
    if (tick_ + len > kMaxTicks) Fail(0, "the piece is too long");
    tick_ += static_cast<uint32_t>(len);
  }

  // Counts nesting from the opening character and returns the close that brings the depth back to
  // zero; it looks only up to end_, so the close must lie inside the current block.
  size_t Matching(size_t open, char o, char c) {
    int depth = 0;
    for (size_t j = open; j < end_; ++j) {
      if (p_.body[j] == o) ++depth;
      if (p_.body[j] == c && --depth == 0) return j;
    }
    Fail(open, std::string("'") + o + "' without '" + c + "'");
  }

  // Runs body[from, to); `lastPass` makes ':' end the block (the ending of the last repeat).
  void Block(size_t from, size_t to, int depth) {
    if (depth > 16) Fail(from, "repeats nested too deep");
    // end_ bounds Digit, DrumName and the scans of this block; it is saved and restored so the
    // caller's limit holds again on return.
    size_t saveEnd = end_;
    end_ = to;
    size_t i = from;
    while (i < to) {
      size_t at = i;
      char ch = p_.body[i];
      // Nested repeats of nothing would otherwise run for ages.
      if (++work_ > kMaxWork) Fail(at, "the piece is too large (repeats run away)");
      if (std::isspace(static_cast<unsigned char>(ch))) {
        ++i;
      } else if (ch == '|') {
        ++i;
        // A bar line must fall on a whole number of bars; in 4/4 a bar is 1920 ticks, so "|" after
        // three quarters fails.
        if (tick_ % bar_) Fail(at, "bar line in the middle of a bar (" + Position() + ")");
      } else if (ch == '[') {
        size_t close = Matching(i, '[', ']');
        size_t j = close + 1;
        // The repeat count follows the closing bracket, 2 by default. Only a ':' at depth zero
        // counts, the last such one if there are several; on the final pass the block stops there,
        // so "[c d : e]" plays c d e c d.
        int times = Digit(j) ? Number(j, at, 1, 999, "repeat count") : 2;
        size_t colon = std::string::npos;
        for (size_t k = i + 1, d = 0; k < close; ++k) {
          if (p_.body[k] == '[') ++d;
          if (p_.body[k] == ']') --d;
          if (p_.body[k] == ':' && d == 0) colon = k;
        }
        for (int n = 0; n < times; ++n) {
          bool last = n == times - 1;
          Block(i + 1, last && colon != std::string::npos ? colon : close, depth + 1);
          end_ = to;
        }
        i = j;
      } else if (ch == ':') {
        ++i;  // the first-time ending mark of a repeat
      } else if (ch == ']' || ch == '}') {
        Fail(at, std::string("unmatched '") + ch + "'");
      } else if (ch == '{') {
        size_t close = Matching(i, '{', '}');
        std::vector<int> keys;
        // Octave marks inside braces act on a local copy, so they do not carry past the chord.
        int octave = octave_;
        for (size_t j = i + 1; j < close;) {
          char c = p_.body[j];
          if (std::isspace(static_cast<unsigned char>(c))) {
            ++j;
          } else if (c == '<' || c == '>') {
            octave += c == '>' ? 1 : -1;
            ++j;
          } else if (drums_ && std::isalpha(static_cast<unsigned char>(c))) {
            size_t saved = end_;
            end_ = close;
            keys.push_back(DrumKey(j, j));
            end_ = saved;
          } else if (!drums_ && c >= 'a' && c <= 'g') {
            keys.push_back(Pitch(j, j, octave));
          } else {
            Fail(j, std::string("'") + c + "' inside a chord");
          }
        }
        if (keys.empty()) Fail(at, "empty chord");
        i = close + 1;
        Sound(keys, Length(i, at));
      } else if (drums_ && (IsDrum(i) || DrumNameLength(i) >= 2)) {  // commands are one letter
        int key = DrumKey(i, at);
        Sound({key}, Length(i, at));
      } else if (ch == 'r') {
        ++i;
        uint64_t len = Length(i, at);
        // "r4*3" rests three quarters: the count multiplies the length in 64 bits before Advance
        // checks it.
        if (i < end_ && p_.body[i] == '*') {
          ++i;
          len *= Number(i, at, 1, 9999, "rest count");
        }
        Advance(len);
      } else if (!drums_ && ch >= 'a' && ch <= 'g') {
        int key = Pitch(i, at, octave_);
        Sound({key}, Length(i, at));
      } else if (ch == 'o') {
        ++i;
        octave_ = Number(i, at, 0, 9, "octave");
      } else if (ch == '<' || ch == '>') {
        ++i;
        octave_ += ch == '>' ? 1 : -1;
        if (octave_ < 0 || octave_ > 9) Fail(at, "octave outside 0..9");
      } else if (ch == 'l') {
        ++i;
        length_ = OneLength(i, at);
      } else if (ch == 'v') {
        ++i;
        velocity_ = Number(i, at, 1, 127, "velocity");
      } else if (ch == 'q') {
        ++i;
        gate_ = Number(i, at, 1, 100, "gate");
      } else if (ch == 't') {
        ++i;
        // Tempo changes go to the list shared by all parts, stamped with this part's current tick;
        // they are sorted later.
        tempos_.push_back({tick_, static_cast<double>(Number(i, at, 20, 400, "tempo"))});
      } else if (ch == 'k') {
        ++i;
        int sign = 1;
        if (i < end_ && (p_.body[i] == '+' || p_.body[i] == '-')) sign = p_.body[i++] == '-' ? -1 : 1;
        // k sets an absolute transposition of up to two octaves either way for every later pitch;
        // drum keys are not transposed.
        transpose_ = sign * Number(i, at, 0, 24, "transpose");
      } else if (ch == '@') {
        ++i;
        int program = Number(i, at, 1, 128, "program");
        p_.events.push_back({tick_, 1, {static_cast<uint8_t>(0xC0 | p_.channel), static_cast<uint8_t>(program - 1)}});
      } else if (ch == 'x') {
        // x<controller>=<value>: any controller change (7 volume, 10 pan, 11 expression ...)
        ++i;
        int cc = Number(i, at, 0, 127, "controller");
        if (i >= end_ || p_.body[i] != '=') Fail(at, "'=' missing in a controller change");
        ++i;
        int value = Number(i, at, 0, 127, "controller value");
        p_.events.push_back(
            {tick_,
             1,
             {static_cast<uint8_t>(0xB0 | p_.channel), static_cast<uint8_t>(cc), static_cast<uint8_t>(value)}});
      } else {
        Fail(at, std::string("unexpected '") + ch + "'");
      }
    }
    end_ = saveEnd;
  }

  std::string Position() const {
    return "bar " + std::to_string(tick_ / bar_ + 1) + " plus " + std::to_string(tick_ % bar_) + " ticks";
  }

  Part& p_;
  uint32_t bar_;
  std::vector<Tempo>& tempos_;
  bool drums_;
  size_t end_ = 0;
  uint32_t tick_ = 0;
  int octave_ = 4;
  uint32_t length_ = kQuarter;
  int velocity_ = 96;
  int gate_ = 90;
  int transpose_ = 0;
  uint64_t work_ = 0;
};

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Replaces each $name (letters, digits, underscore) by the macro's text, padded with spaces so it
// cannot join the commands beside it; an unknown name throws.
std::string ExpandMacros(const std::string& text, const std::map<std::string, std::string>& macros, int line,
                         int depth = 0) {
  if (depth > 8) throw Failure{line, "macros nested too deep"};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '$') {
      out += text[i++];
      continue;
    }
    size_t j = i + 1;
    while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
    std::string name = text.substr(i + 1, j - i - 1);
    auto it = macros.find(name);
    if (it == macros.end()) throw Failure{line, "unknown macro $" + name};
    out += " " + ExpandMacros(it->second, macros, line, depth + 1) + " ";
    i = j;
  }
  return out;
}

// Takes the text after "key=" and requires it to be all digits; only its first six digits are
// converted, so stoi cannot overflow.
int KeyValue(const std::string& word, const std::string& key, int lo, int hi, int line) {
  std::string v = word.substr(key.size() + 1);
  if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) throw Failure{line, key + " needs a number"};
  int n = std::stoi(v.substr(0, 6));
  if (n < lo || n > hi)
    throw Failure{line, key + " " + v + " is outside " + std::to_string(lo) + ".." + std::to_string(hi)};
  return n;
}

MidiEvent Meta(uint32_t tick, uint8_t type, std::vector<uint8_t> data) {
  MidiEvent e;
  e.tick = tick;
  e.status = 0xFF;
  e.meta = type;
  e.data = std::move(data);
  return e;
}

MidiEvent Channel(uint32_t tick, const std::vector<uint8_t>& bytes) {
  MidiEvent e;
  e.tick = tick;
  e.status = bytes[0];
  e.data.assign(bytes.begin() + 1, bytes.end());
  return e;
}

std::vector<uint8_t> TextBytes(const std::string& s) {
  return {s.begin(), s.end()};
}

}  // namespace

bool CompileNotation(const std::string& text, const std::string& source, MidiFlavour flavour, NotationPiece& out,
                     std::string* error) {
  out = NotationPiece{};
  try {
    std::map<std::string, std::string> macros;
    std::vector<Part> parts;
    std::vector<Tempo> tempos;
    double tempo = 0;
    int beats = 4, unit = 4;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
      ++line;
      // Everything from "#" on is a comment.
      std::string s = Trim(raw.substr(0, raw.find('#')));
      if (s.empty()) continue;
      std::istringstream words(s);
      std::string head;
      words >> head;
      if (head == "title") {
        out.title = Trim(s.substr(5));
      } else if (head == "tempo") {
        if (!(words >> tempo) || tempo < 20 || tempo > 400) throw Failure{line, "tempo needs 20..400 beats a minute"};
      } else if (head == "time") {
        std::string sig;
        words >> sig;
        char slash = 0;
        std::istringstream sigIn(sig);
        if (!(sigIn >> beats >> slash >> unit) || slash != '/' || beats < 1 || beats > 32 ||
            (unit != 2 && unit != 4 && unit != 8 && unit != 16))
          throw Failure{line, "time needs a signature like 4/4 or 6/8"};
      } else if (head == "define") {
        std::string name;
        words >> name;
        if (name.empty()) throw Failure{line, "define needs a name"};
        std::string rest;
        std::getline(words, rest);
        // The body is expanded now, so a macro may use only macros defined above it.
        macros[name] = ExpandMacros(rest, macros, line);
      } else if (head == "part") {
        Part p;
        p.line = line;
        if (!(words >> p.name)) throw Failure{line, "part needs a name"};
        // -1 marks "not set", so a part line without ch= is refused.
        p.channel = -1;
        std::string w;
        while (words >> w) {
          std::string key = w.substr(0, w.find('='));
          if (w.find('=') == std::string::npos) throw Failure{line, "expected key=value, found " + w};
          if (key == "ch")
            p.channel = KeyValue(w, key, 1, 16, line) - 1;
          else if (key == "prog")
            p.program = KeyValue(w, key, 1, 128, line);
          else if (key == "vol")
            p.volume = KeyValue(w, key, 0, 127, line);
          else if (key == "pan")
            p.pan = KeyValue(w, key, 0, 127, line);
          else if (key == "rev")
            p.reverb = KeyValue(w, key, 0, 127, line);
          else if (key == "cho")
            p.chorus = KeyValue(w, key, 0, 127, line);
          else
            throw Failure{line, "unknown part setting " + key};
        }
        if (p.channel < 0) throw Failure{line, "part " + p.name + " needs ch=1..16"};
        parts.push_back(std::move(p));
      } else {
        if (parts.empty()) throw Failure{line, "music before the first part: " + head};
        std::string body = ExpandMacros(s, macros, line) + " ";
        parts.back().body += body;
        // Each appended character, the padding space included, records this line, keeping lineOf
        // as long as body.
        parts.back().lineOf.insert(parts.back().lineOf.end(), body.size(), line);
      }
    }
    if (tempo == 0) throw Failure{line, "the piece has no tempo line"};
    if (parts.empty()) throw Failure{line, "the piece has no parts"};
    if (parts.size() > 15) throw Failure{line, "more than 15 parts"};

    // Ticks per bar from the signature: 6/8 gives 6*1920/8 = 1440, and 4/4 gives 1920.
    const uint32_t bar = static_cast<uint32_t>(beats) * kWhole / static_cast<uint32_t>(unit);
    // The header tempo is the entry at tick 0; t commands in the parts add later entries.
    tempos.push_back({0, tempo});
    for (Part& p : parts) PartCompiler(p, bar, tempos).Run();

    // Every part ends on the same bar line, so the piece loops without a stumble.
    const Part& longest =
        *std::max_element(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.length < b.length; });
    if (longest.length == 0) throw Failure{longest.line, "the piece is empty"};
    for (const Part& p : parts) {
      if (p.length != longest.length)
        throw Failure{p.line, "part " + p.name + " lasts " + std::to_string(p.length) + " ticks but part " +
                                  longest.name + " lasts " + std::to_string(longest.length)};
    }
    if (longest.length % bar) throw Failure{longest.line, "the piece does not end on a bar line"};
    out.lengthTicks = longest.length;

    Smf smf;
    smf.format = 1;
    smf.division = kQuarter;
    // The file's very first event resets the sound module into the mode it was written for.
    SmfTrack conductor;
    MidiEvent reset;
    reset.status = 0xF0;
    if (flavour == MidiFlavour::GS)
      reset.data.assign(std::begin(kGsReset), std::end(kGsReset));
    else
      reset.data.assign(std::begin(kGmSystemOn), std::end(kGmSystemOn));
    conductor.events.push_back(reset);
    if (!out.title.empty()) conductor.events.push_back(Meta(0, kMetaTrackName, TextBytes(out.title)));
    // The time-signature meta stores the unit as a power of two: 8 becomes 3.
    int log2unit = unit == 2 ? 1 : unit == 4 ? 2 : unit == 8 ? 3 : 4;
    conductor.events.push_back(
        Meta(0, kMetaTimeSignature, {static_cast<uint8_t>(beats), static_cast<uint8_t>(log2unit), 24, 8}));
    // A stable sort keeps tempo changes at the same tick in the order they were added, so the
    // header's comes first and then the parts' in file order.
    std::stable_sort(tempos.begin(), tempos.end(), [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
    double seconds = 0;
    uint32_t lastTick = 0;
    double lastBpm = tempo;
    // Sums the duration span by span, each span of ticks lasting ticks*60/(bpm*480) seconds at the
    // tempo in force; changes at or after the end are dropped. Example: 1920 ticks at 120 give 2
    // seconds.
    for (const Tempo& t : tempos) {
      if (t.tick >= out.lengthTicks) continue;
      seconds += (t.tick - lastTick) * 60.0 / (lastBpm * kQuarter);
      lastTick = t.tick;
      lastBpm = t.bpm;
      // Microseconds per quarter, rounded and written as three big-endian bytes: 120 bpm gives
      // 500000.
      uint32_t us = static_cast<uint32_t>(60000000.0 / t.bpm + 0.5);
      conductor.events.push_back(
          Meta(t.tick, kMetaTempo,
               {static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8), static_cast<uint8_t>(us)}));
    }
    seconds += (out.lengthTicks - lastTick) * 60.0 / (lastBpm * kQuarter);
    out.seconds = seconds;
    conductor.events.push_back(Meta(out.lengthTicks, kMetaEndOfTrack, {}));
    smf.tracks.push_back(std::move(conductor));

    for (Part& p : parts) {
      SmfTrack t;
      t.events.push_back(Meta(0, kMetaTrackName, TextBytes(p.name)));
      auto ch = static_cast<uint8_t>(p.channel);
      // Each track opens at tick 0 with its program and its volume (7), pan (10), reverb (91) and
      // chorus (93) controllers, sorted as controls.
      std::vector<Note> setup = {
          {0, 1, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(p.program - 1)}},
          {0, 1, {static_cast<uint8_t>(0xB0 | ch), 7, static_cast<uint8_t>(p.volume)}},
          {0, 1, {static_cast<uint8_t>(0xB0 | ch), 10, static_cast<uint8_t>(p.pan)}},
          {0, 1, {static_cast<uint8_t>(0xB0 | ch), 91, static_cast<uint8_t>(p.reverb)}},
          {0, 1, {static_cast<uint8_t>(0xB0 | ch), 93, static_cast<uint8_t>(p.chorus)}},
      };
      p.events.insert(p.events.begin(), setup.begin(), setup.end());
      // The stable sort keeps events of the same tick and kind in the order written.
      std::stable_sort(p.events.begin(), p.events.end(), [](const Note& a, const Note& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
      });
      for (const Note& n : p.events) t.events.push_back(Channel(n.tick, n.bytes));
      t.events.push_back(Meta(out.lengthTicks, kMetaEndOfTrack, {}));
      smf.tracks.push_back(std::move(t));
    }
    out.smf = WriteSmf(smf);
    return true;
  } catch (const Failure& f) {
    if (error) *error = source + ":" + std::to_string(f.line) + ": " + f.what;
    return false;
  }
}

}  // namespace orun
