/*
 * Reads and writes the save files' text format: one value per CRLF line, with numbers in decimal
 * and text quoted and converted to CP932. ParseSaveValues turns bytes into a list of values.
 * DecodeParty walks that list with PartyReader in exactly the order EncodeParty writes, checking
 * each value's kind and type range. CheckPartyValues then validates and clamps the members in use,
 * and ApplyParty copies a party into the game state. The slot directory stores four values per
 * slot and keeps each readable slot's raw lines, so damaged neighbours do not disturb it.
 */
#include "save/save_files.h"

#include <algorithm>
#include <limits>

#include "base/text_codec.h"
#include "core/data_files.h"
#include "core/flags.h"

namespace orun {

void SaveWriter::Number(long long v) {
  bytes_ += std::to_string(v) + "\r\n";
}

void SaveWriter::Text(const std::string& utf8) {
  // The text is converted to CP932 before quoting, and the reader converts it back with FromCp932.
  bytes_ += "\"" + ToCp932(utf8) + "\"\r\n";
}

// Returns false on the first malformed value, with out holding the values read so far. Empty input
// succeeds with no values. Runs of separators collapse, so "1,,2" reads as two values.
bool ParseSaveValues(const std::string& bytes, std::vector<SaveValue>& out) {
  out.clear();
  size_t i = 0, n = bytes.size();
  auto blank = [&](char c) { return c == ' ' || c == '\t'; };
  auto separator = [&](char c) { return c == '\r' || c == '\n' || c == ','; };
  while (i < n) {
    while (i < n && (blank(bytes[i]) || separator(bytes[i]))) ++i;
    if (i >= n) break;
    SaveValue v;
    if (bytes[i] == '"') {
      // Text runs to the next quote. No escape is recognised.
      size_t end = bytes.find('"', i + 1);
      if (end == std::string::npos) return false;
      v.isText = true;
      v.text = FromCp932(bytes.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t start = i;
      while (i < n && !separator(bytes[i]) && !blank(bytes[i])) ++i;
      std::string word = bytes.substr(start, i - start);
      size_t digits = word[0] == '-' ? 1 : 0;
      // A lone "-" fails, and so does anything over 12 digits. That limit keeps every accepted
      // value well inside long long, so stoll cannot overflow. A leading '+' fails the digit
      // check.
      if (digits >= word.size() || word.size() - digits > 12) return false;
      for (size_t k = digits; k < word.size(); ++k) {
        if (word[k] < '0' || word[k] > '9') return false;
      }
      v.number = std::stoll(word);
    }
    // After a value only blanks and a separator may follow.
    while (i < n && blank(bytes[i])) ++i;
    // A value followed directly by anything else is rejected. For example "12"x" fails after the
    // 12.
    if (i < n && !separator(bytes[i])) return false;
    out.push_back(std::move(v));
  }
  return true;
}

// The write order is: ResumeLine, PartyLast, then for each of five members its name, the 13 stats,
// the spares and the three Up values, then Mastery, Flags, SpecialLevel and BattleOrder.
// DecodeParty reads in this same order, so the two must change together.
std::string EncodeParty(const SavedParty& p) {
  SaveWriter w;
  w.Number(p.ResumeLine);
  w.Number(p.PartyLast);
  const CharacterTable& c = p.chr;
  for (size_t k = 0; k < 5; ++k) {
    w.Text(NameField(c.ChrName[k]));
    for (long long v :
         {static_cast<long long>(c.ChrHP[k]), static_cast<long long>(c.ChrMaxHP[k]), static_cast<long long>(c.ChrMP[k]),
          static_cast<long long>(c.ChrMaxMP[k]), static_cast<long long>(c.ChrSpeed[k]),
          static_cast<long long>(c.ChrAttack[k]), static_cast<long long>(c.ChrDefence[k]),
          static_cast<long long>(c.ChrMagic[k]), static_cast<long long>(c.ChrLevel[k]),
          static_cast<long long>(c.ChrHPUp[k]), static_cast<long long>(c.ChrMPUp[k]),
          static_cast<long long>(c.ChrExp[k]), static_cast<long long>(c.ChrNo[k])}) {
      w.Number(v);
    }
    for (int16_t spare : c.ChrSpare[k]) w.Number(spare);
    w.Number(c.ChrAttackUp[k]);
    w.Number(c.ChrDefenceUp[k]);
    w.Number(c.ChrMagicUp[k]);
  }
  for (const auto& column : p.Mastery) {
    for (int16_t m : column) w.Number(m);
  }
  for (uint8_t f : p.Flags) w.Number(f);
  w.Number(p.SpecialLevel);
  for (uint8_t b : p.BattleOrder) w.Number(b);
  return w.Bytes();
}

namespace {

// Reads the values in order, checking each one's kind and range.
class PartyReader {
 public:
  // Both references must outlive the reader. Error texts are written into why_, and at_ advances
  // only past values that were accepted.
  PartyReader(const std::vector<SaveValue>& values, std::string& why) : values_(values), why_(why) {}
  bool Text(std::string& out) {
    if (!Next(true)) return false;
    out = values_[at_++].text;
    return true;
  }
  template <class T>
  bool Number(T& out) {
    if (!Next(false)) return false;
    long long v = values_[at_].number;
    // The range is that of the destination type. A flag read as uint8_t rejects 300 or -1, naming
    // its 1-based position.
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
      why_ = std::to_string(at_ + 1) + "番目の値 " + std::to_string(v) + " が範囲外です。";
      return false;
    }
    out = static_cast<T>(v);
    ++at_;
    return true;
  }

 private:
  bool Next(bool text) {
    if (at_ >= values_.size()) {
      why_ = "値が " + std::to_string(values_.size()) + " 個しかありません。";
      return false;
    }
    if (values_[at_].isText != text) {
      why_ = std::to_string(at_ + 1) + "番目の値が" + (text ? "文字列" : "数値") + "ではありません。";
      return false;
    }
    return true;
  }
  const std::vector<SaveValue>& values_;
  std::string& why_;
  size_t at_ = 0;
};

}  // namespace

bool DecodeParty(const std::string& bytes, SavedParty& p, std::string* error) {
  std::string unused;
  // Callers may pass a null error, in which case messages go to a local sink. On failure, fields
  // already read remain written into p.
  std::string& why = error ? *error : unused;
  std::vector<SaveValue> values;
  if (!ParseSaveValues(bytes, values)) {
    why = "読めない値があります。";
    return false;
  }
  PartyReader r(values, why);
  if (!r.Number(p.ResumeLine) || !r.Number(p.PartyLast)) return false;
  // PartyLast is the index of the last member, so 0 to 4 means one to five members.
  if (p.PartyLast < 0 || p.PartyLast > 4) {
    why = "パーティーの人数が正しくありません。";
    return false;
  }
  CharacterTable& c = p.chr;
  for (size_t k = 0; k < 5; ++k) {
    std::string name;
    if (!r.Text(name)) return false;
    // Files written before names were counted in characters pad them to 20 bytes; both read alike.
    c.ChrName[k] = FromCp932(FitName(name));
    bool ok = r.Number(c.ChrHP[k]) && r.Number(c.ChrMaxHP[k]) && r.Number(c.ChrMP[k]) && r.Number(c.ChrMaxMP[k]) &&
              r.Number(c.ChrSpeed[k]) && r.Number(c.ChrAttack[k]) && r.Number(c.ChrDefence[k]) &&
              r.Number(c.ChrMagic[k]) && r.Number(c.ChrLevel[k]) && r.Number(c.ChrHPUp[k]) && r.Number(c.ChrMPUp[k]) &&
              r.Number(c.ChrExp[k]) && r.Number(c.ChrNo[k]);
    for (int16_t& spare : c.ChrSpare[k]) ok = ok && r.Number(spare);
    ok = ok && r.Number(c.ChrAttackUp[k]) && r.Number(c.ChrDefenceUp[k]) && r.Number(c.ChrMagicUp[k]);
    if (!ok) return false;
  }
  for (auto& column : p.Mastery) {
    for (int16_t& m : column) {
      if (!r.Number(m)) return false;
    }
  }
  for (uint8_t& f : p.Flags) {
    if (!r.Number(f)) return false;
  }
  if (!r.Number(p.SpecialLevel)) return false;
  for (uint8_t& b : p.BattleOrder) {
    if (!r.Number(b)) return false;
  }
  return true;
}

namespace {

constexpr int kHighestLevel = 500;  // battles raise zize no further
constexpr int32_t kHighestMaxHP = 32767;

// Always returns false so callers can return it directly. The member number in the message is
// 1-based.
bool Refuse(std::string* why, size_t member, const std::string& what) {
  if (why) *why = std::to_string(member + 1) + "人目の" + what + "が正しくありません。";
  return false;
}

}  // namespace

bool CheckPartyValues(SavedParty& p, std::string* why) {
  CharacterTable& c = p.chr;
  // Only members 0 to PartyLast are checked. This relies on PartyLast already being in 0 to 4, as
  // DecodeParty ensures.
  for (size_t k = 0; k <= static_cast<size_t>(p.PartyLast); ++k) {
    if (c.ChrLevel[k] < 1 || c.ChrLevel[k] > kHighestLevel) return Refuse(why, k, "レベル");
    if (c.ChrMaxHP[k] < 1 || c.ChrMaxHP[k] > kHighestMaxHP) return Refuse(why, k, "最大HP");
    if (c.ChrHP[k] < 0) return Refuse(why, k, "HP");
    if (c.ChrMP[k] < 0 || c.ChrMaxMP[k] < 0) return Refuse(why, k, "MP");
    if (c.ChrSpeed[k] < 0 || c.ChrAttack[k] < 0 || c.ChrDefence[k] < 0 || c.ChrMagic[k] < 0) {
      return Refuse(why, k, "能力値");
    }
    // Runs after every check passes for this member. An HP of 120 with MaxHP 100 is stored as 100.
    c.ChrHP[k] = std::min(c.ChrHP[k], c.ChrMaxHP[k]);
    c.ChrMP[k] = std::min(c.ChrMP[k], c.ChrMaxMP[k]);
  }
  return true;
}

std::string EncodeSlotDirectory(const SlotDirectory& s) {
  std::string bytes;
  for (size_t k = 0; k < kSlotCount; ++k) {
    // A slot with stored bytes is written back byte for byte. Only slots without them are
    // re-encoded as four fresh lines.
    if (!s.SlotStored[k].empty()) {
      bytes += s.SlotStored[k];
      continue;
    }
    SaveWriter w;
    w.Number(s.SlotLevel[k]);
    w.Text(s.SlotArea[k]);
    w.Text(s.SlotPlace[k]);
    w.Text(s.SlotDate[k]);
    bytes += w.Bytes();
  }
  return bytes;
}

int DecodeSlotDirectory(const std::string& bytes, SlotDirectory& out) {
  out = SlotDirectory{};
  // Every value with the bytes of the line it came from; a line that cannot be read counts as one
  // bad value, so one damaged line spoils only its own entry.
  struct Piece {
    bool ok = false;
    SaveValue value;
    std::string line;  // the whole line with its end when the line held this value alone
  };
  std::vector<Piece> pieces;
  // Each piece ends after a \n. The last line is included even when it has no end.
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    end = end == std::string::npos ? bytes.size() : end + 1;
    std::string line = bytes.substr(at, end - at);
    at = end;
    std::vector<SaveValue> values;
    if (!ParseSaveValues(line, values) || values.empty()) {
      // An empty line is a value missing: its place stays taken.
      pieces.push_back({false, {}, line});
    } else if (values.size() == 1) {
      pieces.push_back({true, values[0], line});
    } else {
      // A line holding several values gives one piece per value, each with an empty line. The slot
      // they fall in then keeps no stored bytes.
      for (SaveValue& v : values) pieces.push_back({true, std::move(v), ""});
    }
  }
  int whole = 0;
  for (size_t k = 0; k < kSlotCount && 4 * k < pieces.size(); ++k) {
    const Piece* p = &pieces[4 * k];
    size_t have = std::min<size_t>(4, pieces.size() - 4 * k);
    bool stored = true;
    std::string lines;
    for (size_t m = 0; m < have; ++m) {
      stored = stored && !p[m].line.empty();
      lines += p[m].line;
    }
    // Only a whole entry of four lines keeps its bytes: part of one would shift the entries after it.
    if (stored && have == 4) {
      // Adds a line end so that slot bytes written after this one still start on a new line.
      if (lines.back() != '\n') lines += "\r\n";  // the file's last line had no end
      out.SlotStored[k] = lines;
    }
    bool readable = have == 4 && p[0].ok && p[1].ok && p[2].ok && p[3].ok && !p[0].value.isText &&
                    p[1].value.isText && p[2].value.isText && p[3].value.isText && p[0].value.number >= 0 &&
                    p[0].value.number <= 32767;
    if (!readable) {
      out.SlotDamaged[k] = true;
      continue;
    }
    out.SlotLevel[k] = static_cast<int16_t>(p[0].value.number);
    out.SlotArea[k] = p[1].value.text;
    out.SlotPlace[k] = p[2].value.text;
    out.SlotDate[k] = p[3].value.text;
    ++whole;
  }
  // Returns the number of slots that decoded fully. Damaged slots and slots past the end of the
  // data are not counted.
  return whole;
}

void ApplyParty(GameState& s, const SavedParty& p) {
  WorldState& w = s.world;
  w.ResumeLine = p.ResumeLine;
  s.PartyLast = p.PartyLast;
  // Entries 0-4 come back whole: the record's fields, and the character number beside them.
  for (int k = 0; k < 5; ++k) {
    // Each entry is passed through EncodeChrRecord and then DecodeChrRecord into s.chr. ChrNo is
    // copied on its own afterwards.
    DecodeChrRecord(EncodeChrRecord(p.chr, k), s.chr, k);
    s.chr.ChrNo[static_cast<size_t>(k)] = p.chr.ChrNo[static_cast<size_t>(k)];
  }
  s.Mastery = p.Mastery;
  s.Flags = p.Flags;
  // The ship position is split over two flags as high × 100 + low. A high flag of 3 and a low flag
  // of 45 give 345.
  w.ShipX = static_cast<int16_t>(s.Flags[flag::ShipXHigh] * 100 + s.Flags[flag::ShipXLow]);
  w.ShipY = static_cast<int16_t>(s.Flags[flag::ShipYHigh] * 100 + s.Flags[flag::ShipYLow]);
  w.MarkerX = s.Flags[flag::SavedMarkerX];
  w.MarkerY = s.Flags[flag::SavedMarkerY];
  w.MarkerMode = s.Flags[flag::SavedMarkerMode];
  w.MarkerSub = s.Flags[flag::SavedMarkerSub];
  w.SaveEnabled = s.Flags[flag::SavedSaveEnabled];
  w.SceneValue = s.Flags[flag::SavedSceneValue];
  w.DriftMode = s.Flags[flag::SavedDriftMode];
  w.SpecialLevel = p.SpecialLevel;
  // Copies p's BattleOrder length element by element, so s.BattleOrder must have at least as many
  // entries.
  for (size_t i = 0; i < p.BattleOrder.size(); ++i) s.BattleOrder[i] = p.BattleOrder[i];
}

}  // namespace orun
