#include "save/save_files.h"

#include <limits>

#include "base/text_codec.h"
#include "core/data_files.h"

namespace orun {

void SaveWriter::Number(long long v) {
  bytes_ += std::to_string(v) + "\r\n";
}

void SaveWriter::Text(const std::string& utf8) {
  bytes_ += "\"" + ToCp932(utf8) + "\"\r\n";
}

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
      if (digits >= word.size() || word.size() - digits > 12) return false;
      for (size_t k = digits; k < word.size(); ++k) {
        if (word[k] < '0' || word[k] > '9') return false;
      }
      v.number = std::stoll(word);
    }
    // After a value only blanks and a separator may follow.
    while (i < n && blank(bytes[i])) ++i;
    if (i < n && !separator(bytes[i])) return false;
    out.push_back(std::move(v));
  }
  return true;
}

std::string EncodeParty(const SavedParty& p) {
  SaveWriter w;
  w.Number(p.ResumeLine);
  w.Number(p.PartyLast);
  const CharacterTable& c = p.chr;
  for (size_t k = 0; k < 5; ++k) {
    w.Text(FromCp932(FitName(c.ChrName[k])));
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
  std::string& why = error ? *error : unused;
  std::vector<SaveValue> values;
  if (!ParseSaveValues(bytes, values)) {
    why = "読めない値があります。";
    return false;
  }
  PartyReader r(values, why);
  if (!r.Number(p.ResumeLine) || !r.Number(p.PartyLast)) return false;
  if (p.PartyLast < 0 || p.PartyLast > 4) {
    why = "パーティーの人数が正しくありません。";
    return false;
  }
  CharacterTable& c = p.chr;
  for (size_t k = 0; k < 5; ++k) {
    std::string name;
    if (!r.Text(name)) return false;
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

std::string EncodeSlotDirectory(const SlotDirectory& s) {
  SaveWriter w;
  for (size_t k = 0; k < kSlotCount; ++k) {
    w.Number(s.SlotLevel[k]);
    w.Text(s.SlotArea[k]);
    w.Text(s.SlotPlace[k]);
    w.Text(s.SlotDate[k]);
  }
  return w.Bytes();
}

int DecodeSlotDirectory(const std::string& bytes, SlotDirectory& out) {
  out = SlotDirectory{};
  std::vector<SaveValue> values;
  if (!ParseSaveValues(bytes, values)) return 0;
  int whole = 0;
  for (size_t k = 0; k < kSlotCount && 4 * k + 3 < values.size(); ++k) {
    const SaveValue* v = &values[4 * k];
    if (v[0].isText || !v[1].isText || !v[2].isText || !v[3].isText) break;
    if (v[0].number < 0 || v[0].number > 32767) break;
    out.SlotLevel[k] = static_cast<int16_t>(v[0].number);
    out.SlotArea[k] = v[1].text;
    out.SlotPlace[k] = v[2].text;
    out.SlotDate[k] = v[3].text;
    ++whole;
  }
  return whole;
}

}  // namespace orun
