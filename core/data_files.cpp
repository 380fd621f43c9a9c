#include "core/data_files.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/durable_files.h"
#include "base/ini_file.h"
#include "base/scramble.h"
#include "base/text_codec.h"
#include "core/game.h"
#include "core/program_end.h"
#include "core/user_files.h"
#include "formats/scenario_record.h"

namespace orun {

namespace fs = std::filesystem;

bool FileExists(Game& game, const std::string& name) {
  return !FindFileNoCase(game.sys.AppDir, name).empty();
}

namespace {

// Writes bytes over the start of a file without shortening it.
bool WriteOver(const std::string& path, const std::string& bytes) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

bool ScrambleCopy(Game& game, const std::string& name) {
  std::string path = FindFileNoCase(game.sys.Folders.data, name);
  if (path.empty()) path = FindFileNoCase(game.sys.AppDir, name);
  std::string bytes;
  if (path.empty() || !ReadWhole(path, bytes)) return false;
  Scramble(bytes);
  // A work file left over from an interrupted operation must not lend its tail to this copy.
  std::error_code ec;
  std::string work = WritableUserFile(game, "WORK.DAT");
  std::filesystem::remove(work, ec);
  return WriteOver(work, bytes);
}

bool ScrambleInPlace(Game& game, const std::string& name) {
  std::string path = FindFileNoCase(game.sys.Folders.data, name);
  std::string bytes;
  if (path.empty() || !ReadWhole(path, bytes)) return false;
  Scramble(bytes);
  return WriteOver(path, bytes);
}

std::string FitName(const std::string& utf8, size_t bytes) { return FitToCp932(utf8, bytes); }

std::string NameField(const std::string& utf8) {
  // 20 bytes never hold more than 20 characters.
  std::string name = FromCp932(FitName(utf8));
  return name.append(static_cast<size_t>(kChrNameChars) - CharCount(name), ' ');
}

namespace {

template <class T>
void Put(std::array<uint8_t, kChrRecord>& r, int at, T value) {
  auto v = static_cast<std::make_unsigned_t<T>>(value);
  for (size_t b = 0; b < sizeof(T); ++b) r[static_cast<size_t>(at) + b] = static_cast<uint8_t>(v >> (8 * b));
}

template <class T>
T Get(const std::array<uint8_t, kChrRecord>& r, int at) {
  std::make_unsigned_t<T> v = 0;
  for (size_t b = 0; b < sizeof(T); ++b)
    v |= static_cast<std::make_unsigned_t<T>>(r[static_cast<size_t>(at) + b]) << (8 * b);
  return static_cast<T>(v);
}

}  // namespace

std::array<uint8_t, kChrRecord> EncodeChrRecord(const CharacterTable& c, int i) {
  std::array<uint8_t, kChrRecord> r{};
  size_t k = static_cast<size_t>(i);
  std::string name = FitName(c.ChrName[k]);
  std::memcpy(r.data(), name.data(), kChrNameBytes);
  Put<int32_t>(r, 20, c.ChrHP[k]);
  Put<int32_t>(r, 24, c.ChrMaxHP[k]);
  Put<int16_t>(r, 28, c.ChrMP[k]);
  Put<int16_t>(r, 30, c.ChrMaxMP[k]);
  Put<int16_t>(r, 32, c.ChrSpeed[k]);
  Put<int16_t>(r, 34, c.ChrAttack[k]);
  Put<int16_t>(r, 36, c.ChrDefence[k]);
  Put<int16_t>(r, 38, c.ChrMagic[k]);
  Put<int16_t>(r, 40, c.ChrLevel[k]);
  Put<int16_t>(r, 42, c.ChrHPUp[k]);
  Put<int16_t>(r, 44, c.ChrMPUp[k]);
  Put<int32_t>(r, 48, c.ChrExp[k]);
  for (int s = 0; s < 5; ++s) Put<int16_t>(r, 52 + 2 * s, c.ChrSpare[k][static_cast<size_t>(s)]);
  Put<int16_t>(r, 62, c.ChrAttackUp[k]);
  Put<int16_t>(r, 64, c.ChrDefenceUp[k]);
  Put<int16_t>(r, 66, c.ChrMagicUp[k]);
  return r;
}

void DecodeChrRecord(const std::array<uint8_t, kChrRecord>& r, CharacterTable& c, int i) {
  size_t k = static_cast<size_t>(i);
  c.ChrName[k] = FromCp932(std::string(reinterpret_cast<const char*>(r.data()), kChrNameBytes));
  c.ChrHP[k] = Get<int32_t>(r, 20);
  c.ChrMaxHP[k] = Get<int32_t>(r, 24);
  c.ChrMP[k] = Get<int16_t>(r, 28);
  c.ChrMaxMP[k] = Get<int16_t>(r, 30);
  c.ChrSpeed[k] = Get<int16_t>(r, 32);
  c.ChrAttack[k] = Get<int16_t>(r, 34);
  c.ChrDefence[k] = Get<int16_t>(r, 36);
  c.ChrMagic[k] = Get<int16_t>(r, 38);
  c.ChrLevel[k] = Get<int16_t>(r, 40);
  c.ChrHPUp[k] = Get<int16_t>(r, 42);
  c.ChrMPUp[k] = Get<int16_t>(r, 44);
  c.ChrExp[k] = Get<int32_t>(r, 48);
  for (int s = 0; s < 5; ++s) c.ChrSpare[k][static_cast<size_t>(s)] = Get<int16_t>(r, 52 + 2 * s);
  c.ChrAttackUp[k] = Get<int16_t>(r, 62);
  c.ChrDefenceUp[k] = Get<int16_t>(r, 64);
  c.ChrMagicUp[k] = Get<int16_t>(r, 66);
}

namespace {

// CHR0.DAT as it stands ("" when it is missing and `missingIsEmpty`); false when something that is
// not a file of a size the game can write stands in its place.
bool ReadWorkChrFile(Game& game, std::string& bytes, bool missingIsEmpty) {
  bytes.clear();
  std::string path = UserFile(game, "CHR0.DAT");
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return missingIsEmpty;
  return ReadDataFile(path, kMaxChrFileBytes, bytes);
}

// CHR0.DAT replaced whole, so a crash or a full disk leaves the old content or the new, never a
// part of a record.
bool WriteWorkChrFile(Game& game, const std::string& bytes) {
  return ReplaceFile(WritableUserFile(game, "CHR0.DAT"), bytes, game.FailFileStep);
}

void PutRecord(std::string& bytes, int n, const std::array<uint8_t, kChrRecord>& record) {
  size_t at = static_cast<size_t>(n - 1) * kChrRecord;
  // Records between the end of the file and this one are zeros.
  if (bytes.size() < at + kChrRecord) bytes.resize(at + kChrRecord, '\0');
  bytes.replace(at, kChrRecord, reinterpret_cast<const char*>(record.data()), kChrRecord);
}

}  // namespace

bool CreateWorkChr(Game& game) {
  CharacterTable blank;
  blank.ChrName[0] = "　　　　　　　　　　　　";
  std::array<uint8_t, kChrRecord> record = EncodeChrRecord(blank, 0);
  std::string bytes;
  if (!ReadWorkChrFile(game, bytes, true)) bytes.clear();
  for (int n = 1; n <= 20; ++n) PutRecord(bytes, n, record);
  return WriteWorkChrFile(game, bytes);
}

bool ReadWorkChr(Game& game, int n, std::array<uint8_t, kChrRecord>& record) {
  record.fill(0);
  std::string bytes;
  if (n < 1 || !ReadWorkChrFile(game, bytes, false)) return false;
  size_t at = static_cast<size_t>(n - 1) * kChrRecord;
  // A short read leaves zeros, as past the end of a random file.
  if (at < bytes.size()) std::memcpy(record.data(), bytes.data() + at, std::min<size_t>(kChrRecord, bytes.size() - at));
  return true;
}

bool WriteWorkChr(Game& game, int n, const std::array<uint8_t, kChrRecord>& record) {
  std::string bytes;
  if (n < 1 || n > 32767 || !ReadWorkChrFile(game, bytes, true)) return false;
  PutRecord(bytes, n, record);
  return WriteWorkChrFile(game, bytes);
}

void ScenarioFault(Game& game, const std::string& problem) {
  ScenarioFault(game, game.script.ScriptLineFetched, problem);
}

void ScenarioFault(Game& game, int line, const std::string& problem) {
  EndWithMessage(game, "シナリオエラー" + std::to_string(line) + "行：" + problem, "scenario error");
}

bool ReadScenarioRecord(Game& game, int line, std::string& text) {
  std::fstream& f = game.sys.ScenarioFile;
  std::string record(kScenarioRecord, '\0');
  f.clear();
  if (line >= 1) {
    f.seekg(static_cast<std::streamoff>(line - 1) * kScenarioRecord);
    f.read(record.data(), kScenarioRecord);
  }
  if (line < 1 || !f || f.gcount() != kScenarioRecord) {
    f.clear();
    return false;
  }
  Scramble(record);
  text = FromCp932(FirstField(record));
  return true;
}

void WriteScenarioRecord(Game& game, int line, const std::string& lineText) {
  // The line is written as one double-quoted field and cut to the record length.
  std::string text = ToCp932(lineText);
  std::string field = "\"" + text + "\"\r\n";
  if (field.size() > static_cast<size_t>(kScenarioRecord)) {
    // Keep whole characters at the cut.
    std::string cut;
    size_t i = 0;
    while (i < field.size()) {
      unsigned char c = static_cast<unsigned char>(field[i]);
      size_t len = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
      if (cut.size() + len > static_cast<size_t>(kScenarioRecord)) break;
      cut.append(field, i, len);
      i += len;
    }
    field = cut;
  }
  field.resize(kScenarioRecord, ' ');
  Scramble(field);
  std::fstream& f = game.sys.ScenarioFile;
  f.clear();
  f.seekp(static_cast<std::streamoff>(line - 1) * kScenarioRecord);
  f.write(field.data(), kScenarioRecord);
  f.flush();
}

void StoreLine(Game& game) {
  WriteScenarioRecord(game, game.script.ScriptLineFetched, game.script.ScriptText);
}

namespace {

// Where a scenario file that is only read leaves the window place: [WINDOW] of Orun.ini.
constexpr const char* kWindowPlaceKeys[4] = {"Left", "Top", "State", "Note"};

}  // namespace

void LoadWindowPlace(Game& game) {
  // Records 538 to 541 of the scenario file hold the window's place between runs.
  std::string texts[4];
  for (int i = 0; i < 4; ++i) {
    if (!ReadScenarioRecord(game, kWindowPlaceRecord + i, texts[i])) {
      ScenarioFault(game, kWindowPlaceRecord + i, "シナリオファイル ORUN.DAT にこの行がありません。");
    }
  }
  if (game.sys.ScenarioReadOnly) {
    std::string settings = SettingsFile(game);
    for (int i = 0; i < 4; ++i) texts[i] = IniRead(settings, "WINDOW", kWindowPlaceKeys[i], texts[i]);
  }
  game.sys.WindowLeft = static_cast<int32_t>(RoundHalfEven(LeadingNumber(texts[0])));
  game.sys.WindowTop = static_cast<int32_t>(RoundHalfEven(LeadingNumber(texts[1])));
  game.sys.WindowStateSaved = static_cast<uint8_t>(RoundHalfEven(LeadingNumber(texts[2])));
  // The note is kept as it was read: the text without its record padding.
  std::string note = texts[3];
  size_t end = note.find_last_not_of(' ');
  game.sys.WindowPlaceNote = end == std::string::npos ? "" : note.substr(0, end + 1);
}

void SaveWindowPlace(Game& game) {
  LoadWindowPlace(game);
  Backend& b = game.backend;
  if (b.GetWindowState() == WindowState::Minimized) b.SetWindowState(WindowState::Normal);
  int left = 0, top = 0;
  b.GetWindowPosition(left, top);
  game.sys.WindowLeft = left * 15;
  game.sys.WindowTop = top * 15;
  game.sys.WindowStateSaved = static_cast<uint8_t>(b.GetWindowState());
  const std::string values[4] = {std::to_string(game.sys.WindowLeft), std::to_string(game.sys.WindowTop),
                                 std::to_string(game.sys.WindowStateSaved), game.sys.WindowPlaceNote};
  if (game.sys.ScenarioReadOnly) {
    std::string settings = WritableSettingsFile(game);
    for (int i = 0; i < 4; ++i) {
      if (!IniWrite(settings, "WINDOW", kWindowPlaceKeys[i], values[i], game.FailFileStep))
        break;  // the rest would fail alike
    }
    return;
  }
  for (int i = 0; i < 4; ++i) {
    // Written as a scenario line is: the full 500 columns, padding included.
    size_t chars = CharCount(values[i]);
    WriteScenarioRecord(game, kWindowPlaceRecord + i, values[i] + std::string(chars < 500 ? 500 - chars : 0, ' '));
  }
}

}  // namespace orun
