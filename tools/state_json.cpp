#include "tools/state_json.h"

#include <cstdio>
#include <sstream>

#include "core/flags.h"
#include "core/game.h"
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

std::string TrimRight(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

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
  j << "  \"encounter\": {\"base\": " << g.field.EncounterBase << ", \"countdown\": " << g.field.EncounterCountdown
    << ", \"group\": " << g.field.EncounterGroup << "},\n";
  j << "  \"battle_result\": " << g.field.BattleResult << ",\n";
  const BattleState& fight = g.battle;
  j << "  \"battle\": {\"running\": " << (fight.BattleRunning == 1 ? "true" : "false") << ", \"round\": " << int(fight.RoundNo)
    << ", \"exp\": " << fight.BattleExp << ", \"menu_wait\": " << int(g.input.BattleMenuWait) << ", \"slots\": [";
  bool firstSlot = true;
  for (int slot = 0; slot < kBattleSlots; ++slot) {
    size_t i = static_cast<size_t>(slot);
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
  for (const auto& [number, box] : g.win.panels) {
    if (!box->visible) continue;
    j << (first ? "" : ", ") << number;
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
  j << "  \"exit_code\": " << exitCode << "\n";
  j << "}\n";
  return j.str();
}

}  // namespace orun
