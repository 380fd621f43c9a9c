// Loading maps, drawing a screen with its tint, the party sheet's mirror, the party and its steps.
#include "screen/map_draw.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

#include "core/flags.h"
#include "core/program_end.h"
#include "formats/map_file.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// Every cell of the sheet has its own colour, and one odd pixel that shows an offset or a flip.
Surface TileSheet() {
  // Each sheet cell is 40 by 40 pixels, and cell (c, r) is filled with Rgb(10c + 5, 20r + 3,
  // 0x80). Cell (2, 1) is therefore Rgb(25, 23, 0x80), and no two cells share a colour.
  Surface sheet(kSheetColumns * 40, kSheetRows * 40);
  for (int c = 0; c < kSheetColumns; ++c) {
    for (int r = 0; r < kSheetRows; ++r) {
      sheet.FillRect(40 * c, 40 * r, 40, 40, Rgb(10 * c + 5, 20 * r + 3, 0x80));
      // The marker sits at (3, 1) inside its cell and carries that cell's column and row. For
      // example, (83, 41) is Rgb(255, 2, 1), so a shifted or flipped copy moves it away from that
      // spot.
      sheet.Set(40 * c + 3, 40 * r + 1, Rgb(255, c, r));
    }
  }
  return sheet;
}

// Map 1: screen (2, 1) has a different code in every cell; map 8: code 5 everywhere.
MapFile FixtureMaps(int count) {
  MapFile maps;
  maps.maps.resize(static_cast<size_t>(count));
  for (int c = 0; c < kScreenColumns; ++c) {
    for (int r = 0; r < kScreenRows; ++r) {
      // Codes vary by cell: cell (4, 7) gets TileCode((4 + 7) % 18, (12 + 7) % 11) = TileCode(11,
      // 8), which the load test reads back.
      maps.maps[0].tiles[MapCellIndex(2, 1, c, r)] = static_cast<int16_t>(TileCode((c + r) % 18, (3 * c + r) % 11));
      // Event codes are 100 plus the column, so cell (9, 0) holds 109.
      maps.maps[0].events[MapCellIndex(2, 1, c, r)] = static_cast<int16_t>(100 + c);
    }
  }
  maps.maps[0].entry[ScreenIndex(4, 3)] = 35;
  // Only a fixture of at least eight maps has a map 8; Field(3) writes three maps.
  if (count >= 8) maps.maps[7].tiles.fill(5);
  return maps;
}

// A started game at the title, on a folder with the fixture maps.
struct Field {
  GameFixture f;
  // g binds to the game that f owns, so f must stay declared before g.
  Game& g = *f.game;
  explicit Field(int mapCount = 8) {
    EXPECT_TRUE(WriteMapFile(f.dir.File("Orun.map"), FixtureMaps(mapCount)));
    EXPECT_EQ(f.Run(), "idle");
    // The sheet is swapped in after start-up, so every draw in these tests reads the patterned
    // sheet.
    g.surf.TileSheet = TileSheet();
  }
  Surface& Play() { return g.win.Playfield->image; }
  // "ended" or the reason the program ended.
  std::string Load(int n) {
    // LoadMap either returns or throws ProgramEnd, which gives either "ended" or the reason
    // followed by the exit code, such as "map number 1".
    try {
      LoadMap(g, n);
      return "ended";
    } catch (const ProgramEnd& end) {
      return end.reason + " " + std::to_string(end.exitCode);
    }
  }
};

TEST(MapDraw, LoadMapFillsTheTablesAndOpensMapEightsTiles) {
  Field s;
  ASSERT_EQ(s.Load(1), "ended");
  EXPECT_EQ(s.g.field.MapNo, 1);
  EXPECT_EQ(s.g.map.MapTiles[MapCellIndex(2, 1, 4, 7)], TileCode(11, 8));
  EXPECT_EQ(s.g.map.MapEvents[MapCellIndex(2, 1, 9, 0)], 109);
  // Screen (1, 1) got nothing from the fixture, so its events stay 0.
  EXPECT_EQ(s.g.map.MapEvents[MapCellIndex(1, 1, 9, 0)], 0);
  EXPECT_EQ(s.g.script.ScreenScript[ScreenIndex(4, 3)], 35);

  // Map 8 holds code 5 everywhere, yet columns 6 to 8 of row 4 on screen (2, 1) are expected to
  // read 0 after loading. Columns 5 and 9 and the cell below keep 5.
  ASSERT_EQ(s.Load(8), "ended");
  for (int c = 5; c <= 9; ++c) {
    EXPECT_EQ(s.g.map.MapTiles[MapCellIndex(2, 1, c, 4)], c >= 6 && c <= 8 ? 0 : 5) << c;
  }
  EXPECT_EQ(s.g.map.MapTiles[1657], 0);
  EXPECT_EQ(s.g.map.MapTiles[1707], 0);
  EXPECT_EQ(s.g.map.MapTiles[MapCellIndex(2, 1, 7, 5)], 5);
  // Map 8 has no entry values, so loading it resets the script of screen (4, 3) to 0.
  EXPECT_EQ(s.g.script.ScreenScript[ScreenIndex(4, 3)], 0);
}

TEST(MapDraw, BadMapNumberEndsTheProgramWithTheMessage) {
  // Each of 0, 9 and -1 is expected to end the program with reason "map number", exit code 1 and
  // an error box.
  for (int n : {0, 9, -1}) {
    // A fresh Field is built for each number, because the previous one's program has ended.
    Field s;
    EXPECT_EQ(s.Load(n), "map number 1") << n;
    const MessageBoxRecord& box = s.f.backend.MessageBoxes().back();
    EXPECT_EQ(box.text, "マップ番号が不正です。");
    EXPECT_EQ(box.icon, MbIcon::Error);
  }
}

TEST(MapDraw, DamagedMapFileIsAMessageNamingTheFile) {
  Field s(3);
  // The header still counts three maps, but the file ends inside map 2.
  std::string bytes = ReadFile(s.f.dir.File("Orun.map"));
  std::ofstream(s.f.dir.File("Orun.map"), std::ios::binary | std::ios::trunc) << bytes.substr(0, 2 * 15050 + 100);
  // Map 1 lies wholly inside the kept bytes, so it still loads, and map 2 then fails with exit
  // code 1.
  ASSERT_EQ(s.Load(1), "ended");
  EXPECT_EQ(s.Load(2), "map file 1");
  const std::string& text = s.f.backend.MessageBoxes().back().text;
  EXPECT_NE(text.find("Orun.map"), std::string::npos) << text;
  EXPECT_NE(text.find("マップ2"), std::string::npos) << text;
}

TEST(MapDraw, ScreenTilesComeFromTheirSheetCells) {
  Field s;
  ASSERT_EQ(s.Load(1), "ended");
  s.g.field.ScreenX = 2;
  s.g.field.ScreenY = 1;
  DrawScreen(s.g);
  const Surface& sheet = s.g.surf.TileSheet;
  for (int c = 0; c < kScreenColumns; ++c) {
    for (int r = 0; r < kScreenRows; ++r) {
      int t = s.g.map.MapTiles[MapCellIndex(2, 1, c, r)];
      for (auto [px, py] : {std::pair{0, 0}, {3, 1}, {39, 39}, {17, 22}}) {
        // A code t is read from sheet column t / 128 and row t % 128; for example, t = 1416 comes
        // from the cell at (440, 320). The samples cover both corners, the marker and an inner
        // point.
        ASSERT_EQ(s.Play().Get(40 * c + px, 40 * r + py), sheet.Get((t / 128) * 40 + px, (t % 128) * 40 + py))
            << c << "," << r << " code " << t;
      }
    }
  }
  EXPECT_EQ(s.g.surf.CleanMap, s.Play());  // white overlay: no change
}

TEST(MapDraw, TintIsMergePaintAndDfStaysUntinted) {
  Field s;
  ASSERT_EQ(s.Load(1), "ended");
  s.g.field.ScreenX = 2;
  s.g.field.ScreenY = 1;
  // Each column x of the tint is Rgb(x % 256, 0xC0, 0x3F), so the tint changes along x.
  for (int x = 0; x < 600; ++x) s.g.surf.Tint.Line(x, 0, x, 399, Rgb(x % 256, 0xC0, 0x3F));
  DrawScreen(s.g);
  const Surface& sheet = s.g.surf.TileSheet;
  for (auto [x, y] : {std::pair{0, 0}, {123, 45}, {599, 399}, {283, 201}}) {
    int t = s.g.map.MapTiles[MapCellIndex(2, 1, x / 40, y / 40)];
    Pixel tile = sheet.Get((t / 128) * 40 + x % 40, (t % 128) * 40 + y % 40);
    // CleanMap keeps the untinted tile, while the playfield gets the tint.
    EXPECT_EQ(s.g.surf.CleanMap.Get(x, y), tile);
    // Merge paint ORs the tile with the inverted tint, channel by channel. At x = 0 the inverted
    // tint is red 0xFF, green 0x3F and blue 0xC0, so every result channel holds at least those
    // bits.
    EXPECT_EQ(s.Play().Get(x, y), (tile | ~s.g.surf.Tint.Get(x, y)) & 0xFFFFFF) << x << "," << y;
  }
  EXPECT_NE(s.g.surf.CleanMap, s.Play());
}

TEST(MapDraw, RightFacingColumnMirrorsTheLeftOne) {
  Field s;
  // No drawing produces this colour, so untouched pixels can be told apart.
  s.g.surf.PartySheets.Clear(Rgb(1, 2, 3));
  PreparePartySheet(s.g, 2, "001");
  const Surface* stored = s.g.pictures.Find("P001");
  ASSERT_NE(stored, nullptr);
  const Surface& sheet = s.g.surf.PartySheets;
  // Member 2's block starts at 160 * 2, because each member's block is 160 rows tall, as in
  // PartySheet below.
  const int top = 320;
  bool leftIsSymmetric = true;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 40; ++x) {
      // The third column (x 80 to 119) must be the second column (x 40 to 79) flipped, so x 80
      // equals x 79 and x 119 equals x 40.
      ASSERT_EQ(sheet.Get(80 + x, top + y), sheet.Get(79 - x, top + y)) << x << "," << y;
      if (sheet.Get(40 + x, top + y) != sheet.Get(79 - x, top + y)) leftIsSymmetric = false;
    }
  }
  EXPECT_FALSE(leftIsSymmetric);  // otherwise the mirror would prove nothing
  // Down, left and up come from the stored sheet (its top row blacked out).
  for (auto [x, y] : {std::pair{5, 30}, {50, 70}, {95, 150}, {119, 159}, {60, 0}}) {
    // These samples fall in the first three columns, and row 0 is expected to be black rather than
    // the stored pixel.
    Pixel want = y == 0 ? kBlack : stored->Get(x, y);
    EXPECT_EQ(sheet.Get(x, top + y), want) << x << "," << y;
  }
  for (int y = 1; y < 160; y += 7) {
    // The fourth column (x 120 to 159) is a straight copy of the stored sheet's x 80 to 119,
    // sampled every 7th row and every 3rd column.
    for (int x = 0; x < 40; x += 3) EXPECT_EQ(sheet.Get(120 + x, top + y), stored->Get(80 + x, y));
  }
  // Other members' blocks are untouched.
  EXPECT_EQ(sheet.Get(10, 319), Rgb(1, 2, 3));
  // (10, 319) is just above member 2's block, and (150, 480) is just below it.
  EXPECT_EQ(sheet.Get(150, 480), Rgb(1, 2, 3));
}

// Member m's sheet: frame k of facing f is a 10 x 10 square of colour (40 m + 10 f + k, ...)
// in the middle of the cell, its mask black there and white around it.
Surface PartySheet() {
  Surface sheet(160, 960, kBlack);
  for (int m = 0; m < 5; ++m) {
    for (int f = 0; f < 4; ++f) {
      for (int k = 0; k < 2; ++k) {
        // Facing f takes column 40f and frame k takes rows 160m + 40k, with its mask 80 rows
        // lower. For example, member 1, facing 2, frame 1 is the cell at (80, 200), with its mask
        // at (80, 280).
        int x = 40 * f, y = 160 * m + 40 * k;
        // The sprite is a 10 by 10 square at offset 15, so Centre's offset of 20 lands on it;
        // member 1, facing 2, frame 1 is Rgb(62, 200, 100).
        sheet.FillRect(x + 15, y + 15, 10, 10, Rgb(40 * m + 10 * f + k + 1, 200, 100));
        sheet.FillRect(x, y + 80, 40, 40, kWhite);
        // The white mask lets the tile through, while the black square keeps the sprite opaque.
        sheet.FillRect(x + 15, y + 95, 10, 10, kBlack);
      }
    }
  }
  return sheet;
}

Pixel Sprite(int m, int f, int k) {
  // This uses the same formula as PartySheet and gives the expected centre colour.
  return Rgb(40 * m + 10 * f + k + 1, 200, 100);
}

struct Party : Field {
  explicit Party(int last) {
    EXPECT_EQ(Load(1), "ended");
    g.field.ScreenX = 2;
    g.field.ScreenY = 1;
    DrawScreen(g);
    g.surf.PartySheets = PartySheet();
    // PartyLast is the index of the last member, so Party(2) has members 0 to 2.
    g.state.PartyLast = static_cast<int16_t>(last);
  }
  void Place(int m, int x, int y, int dir) {
    g.field.MemberX[static_cast<size_t>(m)] = static_cast<int16_t>(x);
    g.field.MemberY[static_cast<size_t>(m)] = static_cast<int16_t>(y);
    g.field.MemberDir[static_cast<size_t>(m)] = static_cast<int16_t>(dir);
  }
  // Reads the shown image at the middle of the 40 by 40 cell whose top-left corner is (x, y).
  Pixel Centre(int x, int y) { return g.win.Playfield->front.Get(x + 20, y + 20); }
  Pixel Background(int x, int y) { return g.surf.CleanMap.Get(x, y); }
  std::vector<int> Xs() { return {g.field.MemberX.begin(), g.field.MemberX.begin() + g.state.PartyLast + 1}; }
  std::vector<int> Ys() { return {g.field.MemberY.begin(), g.field.MemberY.begin() + g.state.PartyLast + 1}; }
  std::vector<int> Dirs() { return {g.field.MemberDir.begin(), g.field.MemberDir.begin() + g.state.PartyLast + 1}; }
};

TEST(MapDraw, PartyIsMaskedTintedAndLeaderOnTop) {
  Party s(2);
  // Members 0 and 1 share (200, 120); the expected sprite there shows that the leader was drawn
  // last.
  s.Place(0, 200, 120, 3);
  s.Place(1, 200, 120, 1);
  s.Place(2, 40, 40, 2);
  // Right of x 100 the tint is Rgb(0xF0, 0xFF, 0xFF), and inverted it adds red 0x0F, which the
  // expected values OR in.
  for (int x = 0; x < 600; ++x) s.g.surf.Tint.Line(x, 0, x, 399, x < 100 ? kWhite : Rgb(0xF0, 0xFF, 0xFF));
  // It is set beforehand so that the check below shows DrawParty clears it.
  s.g.input.StepBusy = true;
  DrawParty(s.g);
  s.g.win.Playfield->Refresh();
  EXPECT_FALSE(s.g.input.StepBusy);
  EXPECT_EQ(s.Centre(200, 120), Sprite(0, 3, 0) | Rgb(0x0F, 0, 0));  // tinted
  EXPECT_EQ(s.Centre(40, 40), Sprite(2, 2, 0));                      // untinted: white overlay there
  // Around the sprite the tile shows through the mask.
  EXPECT_EQ(s.g.win.Playfield->front.Get(41, 41), s.Background(41, 41));
  // (205, 150) lies inside member 0's cell but outside its sprite square, so the mask passes the
  // tile, which is tinted because x is past 100.
  EXPECT_EQ(s.g.win.Playfield->front.Get(205, 150), s.Background(205, 150) | Rgb(0x0F, 0, 0));
}

// Samples (time since the step began, leader x) whenever a timer ticks during the step.
std::vector<std::pair<int, int>> TimedStep(Party& s, uint32_t& took) {
  std::vector<std::pair<int, int>> samples;
  uint32_t t0 = s.f.backend.Now();
  WindowTimer& timer = s.g.ui.AddTimer(
      "probe", 5, [&] { samples.emplace_back(static_cast<int>(s.f.backend.Now() - t0), s.g.field.MemberX[0]); });
  s.g.ui.EnableTimer(timer, true);
  AnimateStep(s.g);
  s.g.ui.EnableTimer(timer, false);
  took = s.f.backend.Now() - t0;
  return samples;
}

TEST(MapDraw, HalfStepsFollowTheWalkWait) {
  struct Case {
    InputSource source;
    int walkFlag;
    int half;
  };
  // In these cases a half step equals WalkWait plus 40 with the keyboard and WalkWait plus 30
  // otherwise: 70 gives 110 and 0 gives 40.
  for (Case c : {Case{InputSource::Keyboard, 70, 110}, Case{InputSource::Mouse, 70, 100},
                 Case{InputSource::Keyboard, 0, 40}, Case{InputSource::None, 20, 50}}) {
    Party s(0);
    s.Place(0, 200, 120, 0);
    s.g.map.LeaderDir = 2;
    s.g.map.StepOk = true;
    s.g.input.Source = c.source;
    s.g.state.Flags[flag::WalkWait] = static_cast<uint8_t>(c.walkFlag);
    uint32_t took = 0;
    auto samples = TimedStep(s, took);
    // A whole step is two half steps, for example 220 for the keyboard with a wait of 70.
    EXPECT_EQ(took, static_cast<uint32_t>(2 * c.half)) << static_cast<int>(c.source) << " " << c.walkFlag;
    ASSERT_FALSE(samples.empty());
    EXPECT_LT(samples.front().first, c.half);
    EXPECT_GT(samples.back().first, c.half);
    // Samples taken exactly at the half are skipped, since the move may fall on either side of it.
    for (auto [t, x] : samples) {
      if (t < c.half) {
        // During the first half the leader is 20 pixels along, at 220.
        EXPECT_EQ(x, 220) << t;
      } else if (t > c.half) {
        EXPECT_EQ(x, 240) << t;
      }
    }
    EXPECT_EQ(s.Xs(), std::vector<int>{240});
    EXPECT_EQ(s.g.state.Flags[flag::PartyFacing], 2);
    EXPECT_EQ(s.Centre(240, 120), Sprite(0, 2, 1));  // the second half ends on frame 1
    // Centre adds 20 to each coordinate, so this compares the same pixel (220, 140) and shows that
    // the old place has the clean map again.
    EXPECT_EQ(s.Centre(200, 120), s.Background(220, 140));
  }
}

TEST(MapDraw, FollowersTakeTheTilesTheirPredecessorsLeft) {
  Party s(2);
  // A line walking right turns down: the first follower still faces right.
  s.Place(0, 120, 200, 2);
  s.Place(1, 80, 200, 2);
  s.Place(2, 40, 200, 2);
  s.g.map.StepOk = true;
  s.g.map.LeaderDir = 0;
  s.g.input.Source = InputSource::Keyboard;
  AnimateStep(s.g);
  // Each follower takes its predecessor's old place: member 1 moves to (120, 200) and member 2 to
  // (80, 200).
  EXPECT_EQ(s.Xs(), (std::vector<int>{120, 120, 80}));
  EXPECT_EQ(s.Ys(), (std::vector<int>{240, 200, 200}));
  // Member 1 keeps facing 2 for this step even though it now stands where the leader turned.
  EXPECT_EQ(s.Dirs(), (std::vector<int>{0, 2, 2}));
  EXPECT_EQ(s.Centre(120, 200), Sprite(1, 2, 1));
  // The tail's old spot (40, 200) is compared at the same pixel and shows the clean map.
  EXPECT_EQ(s.Centre(40, 200), s.Background(60, 220));
  AnimateStep(s.g);
  // On the next step, member 1 takes the leader's earlier facing of 0.
  EXPECT_EQ(s.Dirs(), (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(s.Ys(), (std::vector<int>{280, 240, 200}));
  EXPECT_EQ(s.Xs(), (std::vector<int>{120, 120, 120}));
}

TEST(MapDraw, StackedPartyUnfoldsOneMemberPerStep) {
  Party s(2);
  for (int m = 0; m < 3; ++m) s.Place(m, 0, 200, 2);
  s.g.map.StepOk = true;
  s.g.map.LeaderDir = 2;
  s.g.input.Source = InputSource::Keyboard;
  AnimateStep(s.g);
  // Members 1 and 2 take their predecessors' old place, which is the same as their own, so only
  // one member leaves the stack per step.
  EXPECT_EQ(s.Xs(), (std::vector<int>{40, 0, 0}));
  AnimateStep(s.g);
  EXPECT_EQ(s.Xs(), (std::vector<int>{80, 40, 0}));
  AnimateStep(s.g);
  EXPECT_EQ(s.Xs(), (std::vector<int>{120, 80, 40}));
}

TEST(MapDraw, TurningRedrawsOnlyTheLeaderAtOnce) {
  Party s(1);
  s.Place(0, 200, 120, 0);
  s.Place(1, 160, 120, 2);
  DrawParty(s.g);
  s.g.win.Playfield->Refresh();
  // With StepOk false, the leader only turns to face 3.
  s.g.map.StepOk = false;
  s.g.map.LeaderDir = 3;
  // A follower redrawn would show this frame instead of the one already on screen.
  s.g.surf.PartySheets.FillRect(80, 160, 40, 40, kWhite);
  uint32_t t0 = s.f.backend.Now();
  AnimateStep(s.g);
  // A turn takes no time.
  EXPECT_EQ(s.f.backend.Now(), t0);
  EXPECT_EQ(s.Xs(), (std::vector<int>{200, 160}));
  EXPECT_EQ(s.Dirs(), (std::vector<int>{3, 2}));
  EXPECT_EQ(s.g.state.Flags[flag::PartyFacing], 3);
  EXPECT_EQ(s.Centre(200, 120), Sprite(0, 3, 1));
  // Member 1 still shows the frame from the earlier draw, so it was not redrawn.
  EXPECT_EQ(s.Centre(160, 120), Sprite(1, 2, 0));
}

}  // namespace
}  // namespace orun::test
