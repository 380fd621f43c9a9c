// The party's records: writing a character, taking one into the party, party size, recovery,
// new spells and the formation put aside.
#include <algorithm>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/game.h"
#include "core/program_end.h"
#include "screen/map_draw.h"
#include "script/command_registry.h"
#include "script/fetch_line.h"
#include "script/script_args.h"

namespace orun {

namespace {

// Party places run 0 to 4; MemberSlot clamps to them and RecoverParty never goes past the fifth
// place, whatever PartyLast holds.
constexpr int kMembers = 5;  // the field has places for five members

// Ends the game with the message about the character file and never returns, so WriteCharacter has
// no path after a failed write.
[[noreturn]] void ChrFileFault(Game& g) {
  EndWithMessage(g, "キャラクターファイル CHR0.DAT に書き込めません。\nゲームを終了します。", "CHR0.DAT");
}

// CheckArguments refused record numbers and party places outside these ranges.
int RecordNumber(long n) {
  // The clamp keeps the cast to int in range for any value: 0 becomes 1 and 40000 becomes 32767.
  return static_cast<int>(std::clamp(n, 1L, 32767L));
}

int MemberSlot(long k) {
  return static_cast<int>(std::clamp(k, 0L, static_cast<long>(kMembers - 1)));
}

// The commands, each by what it does.

HandlerFlow WriteCharacter(Game& g, const CommandArgs& a) {
  // Argument 0 is the record number, 1 the name, and 2 to 21 twenty numbers; the character is
  // built in slot 0 of a fresh table, and only that slot is encoded into the record.
  int n = RecordNumber(a.Number(0));
  CharacterTable c;
  c.ChrName[0] = a.Text(1);
  long v[20];
  for (size_t i = 0; i < 20; ++i) v[i] = a.Number(2 + i);
  c.ChrHP[0] = static_cast<int32_t>(v[0]);
  c.ChrMaxHP[0] = static_cast<int32_t>(v[1]);
  c.ChrMP[0] = static_cast<int16_t>(v[2]);
  c.ChrMaxMP[0] = static_cast<int16_t>(v[3]);
  c.ChrSpeed[0] = static_cast<int16_t>(v[4]);
  c.ChrAttack[0] = static_cast<int16_t>(v[5]);
  c.ChrDefence[0] = static_cast<int16_t>(v[6]);
  c.ChrMagic[0] = static_cast<int16_t>(v[7]);
  c.ChrLevel[0] = static_cast<int16_t>(v[8]);
  c.ChrHPUp[0] = static_cast<int16_t>(v[9]);
  c.ChrMPUp[0] = static_cast<int16_t>(v[10]);
  c.ChrExp[0] = static_cast<int32_t>(v[11]);
  // Numbers 12 to 16 fill the five spare fields, and 17 to 19 the attack, defence and magic
  // growth.
  for (size_t s = 0; s < 5; ++s) c.ChrSpare[0][s] = static_cast<int16_t>(v[12 + s]);
  c.ChrAttackUp[0] = static_cast<int16_t>(v[17]);
  c.ChrDefenceUp[0] = static_cast<int16_t>(v[18]);
  c.ChrMagicUp[0] = static_cast<int16_t>(v[19]);
  if (!WriteWorkChr(g, n, EncodeChrRecord(c, 0))) ChrFileFault(g);
  return HandlerFlow::Next;
}

HandlerFlow TakeIntoParty(Game& g, const CommandArgs& a) {
  int k = MemberSlot(a.Number(0));
  const std::string& number = a.Text(1);
  // The record number is read from the argument's text by the same leading-number rule as
  // ArgNumber; PreparePartySheet is given that text as written.
  int n = RecordNumber(RoundHalfEven(LeadingNumber(number)));
  std::array<uint8_t, kChrRecord> record{};
  ReadWorkChr(g, n, record);
  g.state.chr.ChrNo[static_cast<size_t>(k)] = static_cast<int16_t>(n);
  DecodeChrRecord(record, g.state.chr, k);
  PreparePartySheet(g, k, number);
  // The formation starts again from the party's order.
  g.state.BattleOrder.fill(0);
  // For k = 2 the order becomes 0, 1, 2, and every later place holds 0.
  for (int i = 0; i <= k; ++i) g.state.BattleOrder[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  return HandlerFlow::Next;
}

HandlerFlow SetPartySize(Game& g, const CommandArgs& a) {
  int n = MemberSlot(a.Number(0));
  g.state.PartyLast = static_cast<int16_t>(n);
  // Every place after the last member, up to place 9, gets HP 0: for n = 2 that is places 3 to 9.
  for (int i = n + 1; i <= 9; ++i) g.state.chr.ChrHP[static_cast<size_t>(i)] = 0;
  return HandlerFlow::Next;
}

// New spells for zize, in hundredths of a percent; 0 is learned but not yet practised.
HandlerFlow TeachSpells(Game& g, const CommandArgs& a) {
  struct Grant {
    int spell;
    int16_t value;
  };
  // Set n is kSets[n], with entry 0 left empty so the numbers line up; 10000 is 100 percent.
  static const std::vector<Grant> kSets[] = {
      {},
      {{1, 10000}, {2, 10000}, {3, 10000}, {8, 8000}, {9, 7000}, {10, 6000}, {11, 4000}, {12, 0}, {13, 0}, {14, 0}},
      {{15, 4000}, {16, 4000}, {17, 3000}, {18, 2000}, {19, 1000}, {20, 0}, {21, 0}, {22, 0}},
      {{23, 0}, {24, 0}, {25, 0}},
      {{27, 0}},
      {{26, 0}, {28, 0}},
  };
  long n = a.Number(0);
  // Any other set number only shows the message box, and mastery stays as it was.
  if (n < 1 || n > 5) {
    g.backend.MessageBox("魔法バージョンアップデータがありません。", "ミルファーン", MbIcon::None, MbButtons::Ok);
    return HandlerFlow::Next;
  }
  // Listed values overwrite row 0, so teaching a set again puts its practised spells back to their
  // listed values.
  for (const Grant& grant : kSets[n]) g.state.Mastery[0][static_cast<size_t>(grant.spell)] = grant.value;
  return HandlerFlow::Next;
}

HandlerFlow PractiseSpells(Game& g, const CommandArgs&) {
  for (int spell = 1; spell <= 28; ++spell) {
    int16_t& m = g.state.Mastery[0][static_cast<size_t>(spell)];
    // Spells that are not -1 and below 10000 gain 7000, capped at 10000: 0 becomes 7000 and 4000
    // becomes 10000. The sum is taken in int, so it is capped before it is narrowed.
    if (m != -1 && m <= 9999) m = static_cast<int16_t>(std::min(10000, m + 7000));
  }
  return HandlerFlow::Next;
}

HandlerFlow SetSpecialLevel(Game& g, const CommandArgs& a) {
  g.state.world.SpecialLevel = static_cast<uint8_t>(a.Byte(0));
  return HandlerFlow::Next;
}

HandlerFlow KeepBattleOrder(Game& g, const CommandArgs&) {
  g.state.BattleOrderKept = g.state.BattleOrder;
  return HandlerFlow::Next;
}

HandlerFlow RestoreBattleOrder(Game& g, const CommandArgs&) {
  g.state.BattleOrder = g.state.BattleOrderKept;
  return HandlerFlow::Next;
}

HandlerFlow RecoverParty(Game& g, const CommandArgs&) {
  CharacterTable& c = g.state.chr;
  // Only places 0 to PartyLast get full HP and MP, and a negative PartyLast heals no one.
  for (int i = 0; i <= g.state.PartyLast && i < kMembers; ++i) {
    size_t k = static_cast<size_t>(i);
    c.ChrHP[k] = c.ChrMaxHP[k];
    c.ChrMP[k] = c.ChrMaxMP[k];
  }
  return HandlerFlow::Next;
}

}  // namespace

// Register throws for any code that is not a plain command of the table, so a mismatch shows when
// CommandTable is first built.
void RegisterPartyCommands(CommandMap& t) {
  Register(t, "AE", WriteCharacter);
  Register(t, "AF", TakeIntoParty);
  Register(t, "AJ", SetPartySize);
  Register(t, "AZ", TeachSpells);
  Register(t, "DB", PractiseSpells);
  Register(t, "BE", SetSpecialLevel);
  Register(t, "E7", KeepBattleOrder);
  Register(t, "E8", RestoreBattleOrder);
  Register(t, "B2", RecoverParty);
}

}  // namespace orun
