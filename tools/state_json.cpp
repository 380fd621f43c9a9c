/*
 * Turns the running game and the headless backend into a JSON text with a fixed layout, and reads
 * the party part of such a text back. StateJson writes its keys in a set order with ", " after
 * each name's colon, taking values from the game state, field, battle, panels and mci player, plus
 * the dialogs and message boxes the backend recorded. StateReader scans exactly that layout: it
 * finds a quoted key by text search between two offsets and parses numbers with strtol.
 * ReadStateParty drives it over a copy of GameState and keeps the copy only when nothing went
 * wrong, so any change to a key name or the layout in StateJson must be matched in the reader.
 */
#include "tools/state_json.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "base/text_codec.h"
#include "core/data_files.h"
#include "core/flags.h"
#include "core/game.h"
#include "screen/panels.h"
#include "platform/headless/headless_backend.h"

namespace orun {

namespace {

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// Drops trailing spaces only: "Aro   " becomes "Aro", and a name of spaces alone becomes "".
std::string TrimRight(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

// Writes a number array as [a,b,c] without spaces; the cast to long long makes byte-sized elements
// print as numbers rather than as characters.
template <class Array>
std::string List(const Array& a) {
  std::string out = "[";
  for (size_t i = 0; i < a.size(); ++i) {
    if (i) out += ",";
    out += std::to_string(static_cast<long long>(a[i]));
  }
  return out + "]";
}

const char* IconName(MbIcon icon) {
  switch (icon) {
    case MbIcon::Warning: return "warning";
    case MbIcon::Error: return "error";
    case MbIcon::Information: return "information";
    default: return "none";
  }
}

}  // namespace

std::string StateJson(Game& g, HeadlessBackend& b, const std::string& end, int exitCode) {
  std::ostringstream j;
  const GameState& s = g.state;
  const CharacterTable& c = s.chr;
  j << "{\n";
  j << "  \"end\": " << Quote(end) << ",\n";
  j << "  \"clock_ms\": " << b.Now() << ",\n";
  j << "  \"flags\": " << List(s.Flags) << ",\n";
  j << "  \"party_last\": " << s.PartyLast << ",\n";
  j << "  \"chr\": [";
  // Every one of the kCharacterCount entries is written, members or not, with trailing spaces
  // dropped from the name.
  for (int i = 0; i < kCharacterCount; ++i) {
    size_t k = static_cast<size_t>(i);
    j << (i ? ",\n    " : "\n    ") << "{\"name\": " << Quote(TrimRight(c.ChrName[k])) << ", \"hp\": " << c.ChrHP[k]
      << ", \"max_hp\": " << c.ChrMaxHP[k] << ", \"mp\": " << c.ChrMP[k] << ", \"max_mp\": " << c.ChrMaxMP[k]
      << ", \"speed\": " << c.ChrSpeed[k] << ", \"attack\": " << c.ChrAttack[k] << ", \"defence\": " << c.ChrDefence[k]
      << ", \"magic\": " << c.ChrMagic[k] << ", \"level\": " << c.ChrLevel[k] << ", \"exp\": " << c.ChrExp[k]
      << ", \"no\": " << c.ChrNo[k] << "}";
  }
  j << "],\n";
  j << "  \"mastery\": [" << List(s.Mastery[0]) << ", " << List(s.Mastery[1]) << "],\n";
  j << "  \"battle_order\": " << List(s.BattleOrder) << ",\n";
  j << "  \"script_line\": " << g.script.ScriptLine << ",\n";
  j << "  \"map_no\": " << g.field.MapNo << ",\n";
  j << "  \"screen\": [" << g.field.ScreenX << ", " << g.field.ScreenY << "],\n";
  j << "  \"members\": [";
  // Only members up to PartyLast get a position, and never more than five: x, y and direction.
  for (int i = 0; i <= s.PartyLast && i < 5; ++i) {
    size_t k = static_cast<size_t>(i);
    j << (i ? ", " : "") << "[" << g.field.MemberX[k] << ", " << g.field.MemberY[k] << ", " << g.field.MemberDir[k] << "]";
  }
  j << "],\n";
  const WorldState& w = s.world;
  j << "  \"ship\": {\"x\": " << w.ShipX << ", \"y\": " << w.ShipY << ", \"mode\": " << int(s.ShipMode)
    << ", \"dir\": " << g.field.ShipDir << ", \"hidden\": " << (g.field.ShipHidden == 1 ? "true" : "false") << "},\n";
  j << "  \"core\": {\"save_enabled\": " << int(w.SaveEnabled) << ", \"marker_x\": " << int(w.MarkerX)
    << ", \"marker_y\": " << int(w.MarkerY) << ", \"marker_mode\": " << int(w.MarkerMode)
    << ", \"marker_sub\": " << int(w.MarkerSub) << "},\n";
  j << "  \"last_slot\": " << int(s.LastSlot) << ",\n";
  j << "  \"special_level\": " << int(s.world.SpecialLevel) << ",\n";
  j << "  \"encounter\": {\"base\": " << g.field.EncounterBase << ", \"countdown\": " << g.field.EncounterCountdown
    << ", \"group\": " << g.field.EncounterGroup << "},\n";
  j << "  \"battle_result\": " << g.field.BattleResult << ",\n";
  const BattleState& fight = g.battle;
  j << "  \"battle\": {\"running\": " << (fight.BattleRunning == 1 ? "true" : "false") << ", \"round\": " << int(fight.RoundNo)
    << ", \"exp\": " << fight.BattleExp << ", \"menu_wait\": " << int(g.input.BattleMenuWait) << ", \"slots\": [";
  bool firstSlot = true;
  for (int slot = 0; slot < kBattleSlots; ++slot) {
    size_t i = static_cast<size_t>(slot);
    // Party slots up to PartyLast are listed. Other slots below 10 are skipped, and slots from 10
    // up appear only with positive HP or a non-zero ChrNo; slot 12 with HP 0 and ChrNo 5 is kept.
    bool member = slot <= s.PartyLast;
    if (!member && s.chr.ChrHP[i] <= 0 && (slot < 10 || s.chr.ChrNo[i] == 0)) continue;
    if (slot < 10 && !member) continue;
    j << (firstSlot ? "" : ", ") << "{\"slot\": " << slot << ", \"no\": " << s.chr.ChrNo[i]
      << ", \"monster\": " << fight.SlotMonster[i] << ", \"hp\": " << s.chr.ChrHP[i] << ", \"max_hp\": " << s.chr.ChrMaxHP[i]
      << ", \"x\": " << fight.SlotX[i] << ", \"y\": " << fight.SlotY[i] << ", \"w\": " << fight.SlotW[i] << ", \"h\": " << fight.SlotH[i]
      << ", \"scale\": " << int(fight.SlotScale[i]) << ", \"sleep\": " << int(fight.SleepTurns[i])
      << ", \"poison\": " << int(fight.PoisonLevel[i]) << ", \"silenced\": " << int(fight.Silenced[i]) << "}";
    firstSlot = false;
  }
  j << "]},\n";
  j << "  \"area_name\": " << Quote(s.AreaName) << ",\n";
  j << "  \"place_name\": " << Quote(s.PlaceName) << ",\n";
  j << "  \"hint\": " << Quote(g.panels.HintText) << ",\n";
  j << "  \"tooltip\": " << Quote(g.ui.ShownToolTip()) << ",\n";
  j << "  \"music\": {\"mode\": " << Quote(std::to_string(static_cast<int>(s.MidiMode)))
    << ", \"track\": " << Quote(s.TrackName) << ", \"piece\": " << int(s.Flags[flag::MusicPiece])
    << ", \"silent\": " << Quote(g.mci.SilenceReason()) << ", \"last_error\": " << Quote(g.mci.LastError()) << "},\n";
  j << "  \"panels_visible\": [";
  bool first = true;
  // Each panel spec reaches a PictureBox member of the window through a member pointer; only boxes
  // that exist and are visible give their id.
  for (const PanelSpec& panel : PanelSpecs()) {
    const PictureBox* box = g.win.*panel.box;
    if (!box || !box->visible) continue;
    j << (first ? "" : ", ") << static_cast<int>(panel.id);
    first = false;
  }
  j << "],\n";
  j << "  \"dialogs\": [";
  first = true;
  for (const DialogRecord& d : b.Dialogs()) {
    j << (first ? "" : ", ") << "{\"t\": " << d.t << ", \"caption\": " << Quote(d.caption) << "}";
    first = false;
  }
  j << "],\n";
  j << "  \"message_boxes\": [";
  first = true;
  for (const MessageBoxRecord& m : b.MessageBoxes()) {
    // Each message box record gets its own line; buttons other than Ok are written as "okcancel",
    // and answers other than Ok as "cancel".
    j << (first ? "" : ",") << "\n    {\"t\": " << m.t << ", \"text\": " << Quote(m.text) << ", \"caption\": "
      << Quote(m.caption) << ", \"icon\": \"" << IconName(m.icon) << "\", \"buttons\": \""
      << (m.buttons == MbButtons::Ok ? "ok" : "okcancel") << "\", \"answer\": \""
      << (m.answer == MbAnswer::Ok ? "ok" : "cancel") << "\"}";
    first = false;
  }
  j << "],\n";
  j << "  \"mci\": [";
  first = true;
  for (const MciLogEntry& m : g.mci.Log()) {
    j << (first ? "" : ",") << "\n    {\"t\": " << m.t << ", \"command\": " << Quote(m.command)
      << ", \"result\": " << m.result << "}";
    first = false;
  }
  j << "],\n";
  // exit_code is the last key, which is why it has no comma after it.
  j << "  \"exit_code\": " << exitCode << "\n";
  j << "}\n";
  return j.str();
}

namespace {

// A reader for the JSON written above, no more: keys are found by their quoted name after `from`
// and before `end`, values are whole numbers, lists of them, or quoted names.
struct StateReader {
  // Refers to the caller's text, which must outlive the reader.
  const std::string& json;
  // Holds the first problem only; later failures leave it unchanged, and Ints stops reading once
  // it is set.
  std::string problem;

  // Returns the offset just past the quoted key, its colon and one space, which is key.size() + 4
  // characters after the match: six for "hp". The quotes keep "hp" from matching inside "max_hp".
  // A match at or after end counts as missing.
  size_t Value(const std::string& key, size_t from, size_t end) {
    size_t at = json.find("\"" + key + "\": ", from);
    if (at == std::string::npos || at >= end) {
      if (problem.empty()) problem = "no \"" + key + "\"";
      return std::string::npos;
    }
    return at + key.size() + 4;
  }

  // strtol skips leading spaces, so a number may follow ", ". On success at moves past the digits;
  // no digits or a value outside low..high gives 0 and records the problem.
  long Number(const std::string& key, size_t& at, long low, long high) {
    const char* start = json.c_str() + at;
    char* stop = nullptr;
    errno = 0;
    long v = std::strtol(start, &stop, 10);
    if (stop == start || errno || v < low || v > high) {
      if (problem.empty()) problem = "\"" + key + "\" is not a number from " + std::to_string(low) + " to " + std::to_string(high);
      return 0;
    }
    at += static_cast<size_t>(stop - start);
    return v;
  }

  long Field(const std::string& key, size_t from, size_t end, long low, long high) {
    size_t at = Value(key, from, end);
    return at == std::string::npos ? 0 : Number(key, at, low, high);
  }

  // The first `count` numbers of the list that opens at `at`.
  std::vector<long> Ints(const std::string& key, size_t at, size_t count, long low, long high) {
    std::vector<long> out;
    // at must point at the list's opening '['; the first number is read right after it.
    if (at >= json.size() || json[at] != '[') {
      if (problem.empty()) problem = "\"" + key + "\" is not a list";
      return out;
    }
    ++at;
    // A list with fewer than count numbers fails when Number meets ']' or other text; numbers past
    // count are left unread.
    while (out.size() < count && problem.empty()) {
      out.push_back(Number(key, at, low, high));
      if (at < json.size() && json[at] == ',') ++at;
    }
    return out;
  }

  std::vector<long> List(const std::string& key, size_t count, long low, long high) {
    size_t at = Value(key, 0, json.size());
    return at == std::string::npos ? std::vector<long>{} : Ints(key, at, count, low, high);
  }

  std::string Name(size_t from, size_t end) {
    size_t at = Value("name", from, end);
    std::string out;
    if (at == std::string::npos || json.compare(at, 1, "\"") != 0) return out;
    for (++at; at < end && json[at] != '"'; ++at) {
      if (json[at] == '\\' && at + 1 < end) ++at;
      out += json[at];
    }
    return out;
  }
};

}  // namespace

bool ReadStateParty(const std::string& json, GameState& state, std::string* why) {
  StateReader r{json, {}};
  // Works on a copy: state is assigned only at the end, so any problem leaves the caller's state
  // exactly as it was.
  GameState s = state;
  s.PartyLast = static_cast<int16_t>(r.Field("party_last", 0, json.size(), 0, 4));
  size_t member = r.Value("chr", 0, json.size());
  CharacterTable& c = s.chr;
  // Each of the five characters is the next {...} after the previous one's closing brace, and its
  // keys are searched only inside those braces. A missing "chr" has already set a problem, so the
  // loop does not run.
  for (size_t k = 0; k < 5 && r.problem.empty(); ++k) {
    size_t from = json.find('{', member);
    size_t end = json.find('}', from);
    if (from == std::string::npos || end == std::string::npos) {
      r.problem = "fewer than five characters in \"chr\"";
      break;
    }
    c.ChrName[k] = FromCp932(FitName(r.Name(from, end)));
    c.ChrHP[k] = static_cast<int32_t>(r.Field("hp", from, end, -99999999, 99999999));
    c.ChrMaxHP[k] = static_cast<int32_t>(r.Field("max_hp", from, end, 0, 99999999));
    c.ChrMP[k] = static_cast<int16_t>(r.Field("mp", from, end, -32768, 32767));
    c.ChrMaxMP[k] = static_cast<int16_t>(r.Field("max_mp", from, end, 0, 32767));
    c.ChrSpeed[k] = static_cast<int16_t>(r.Field("speed", from, end, -32768, 32767));
    c.ChrAttack[k] = static_cast<int16_t>(r.Field("attack", from, end, -32768, 32767));
    c.ChrDefence[k] = static_cast<int16_t>(r.Field("defence", from, end, -32768, 32767));
    c.ChrMagic[k] = static_cast<int16_t>(r.Field("magic", from, end, -32768, 32767));
    c.ChrLevel[k] = static_cast<int16_t>(r.Field("level", from, end, 0, 32767));
    c.ChrExp[k] = static_cast<int32_t>(r.Field("exp", from, end, -2147483647, 2147483647));
    c.ChrNo[k] = static_cast<int16_t>(r.Field("no", from, end, -32768, 32767));
    member = end;
  }
  // The first search starts one past the outer '[' and finds the first row's '['; each later one
  // starts at the previous row's '['. For [[1,2], [3,4]] the rows read are [1,2] and [3,4].
  size_t mastery = r.Value("mastery", 0, json.size());
  for (size_t row = 0; row < s.Mastery.size() && mastery != std::string::npos; ++row) {
    mastery = json.find('[', mastery + 1);
    std::vector<long> values = r.Ints("mastery", mastery, s.Mastery[row].size(), -32768, 32767);
    for (size_t i = 0; i < values.size(); ++i) s.Mastery[row][i] = static_cast<int16_t>(values[i]);
  }
  std::vector<long> order = r.List("battle_order", s.BattleOrder.size(), 0, 255);
  for (size_t i = 0; i < order.size(); ++i) s.BattleOrder[i] = static_cast<uint8_t>(order[i]);
  // flags and battle_order take values 0 to 255 and must hold at least as many numbers as the
  // arrays have elements.
  std::vector<long> flags = r.List("flags", s.Flags.size(), 0, 255);
  for (size_t i = 0; i < flags.size(); ++i) s.Flags[i] = static_cast<uint8_t>(flags[i]);
  s.world.SpecialLevel = static_cast<uint8_t>(r.Field("special_level", 0, json.size(), 0, 255));
  if (!r.problem.empty()) {
    if (why) *why = r.problem;
    return false;
  }
  state = s;
  return true;
}

}  // namespace orun
