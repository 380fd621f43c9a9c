// The waits on the virtual clock: exact lengths, scaling, and which of them deliver events.
#include "core/waits.h"

#include <gtest/gtest.h>

#include "core/flags.h"
#include "platform/keys.h"
#include "tests/support/test_game.h"

namespace orun::test {
namespace {

// Members are initialised in declaration order, so `game` is built only after `backend` and `dir`
// exist. It shares the headless backend, whose clock `Now()` reads in milliseconds.
struct WaitsTest : ::testing::Test {
  HeadlessBackend backend;
  TempDir dir;
  Game game{backend, dir.Path()};
  uint32_t Now() { return backend.Now(); }
  // Queues a key-down event straight into the backend, as if it had been pressed before the wait
  // began.
  void PushKey(int key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    backend.Push(e);
  }
  // Polling takes the event off the queue, so it is pushed back to leave it waiting for later
  // checks.
  bool EventPending() {
    InputEvent e;
    if (!backend.PollEvent(e)) return false;
    backend.Push(e);
    return true;
  }
};

TEST(Scale, RoundsTheSinglePrecisionProductHalfToEven) {
  struct Case {
    int ms, percent, want;
  } cases[] = {{80, 70, 56}, {1000, 150, 1500}, {1000, 0, 0},      {5, 50, 2},    {15, 50, 8},
               {3, 50, 2},   {800, 80, 640},    {5000, 150, 7500}, {110, 70, 77}, {33, 70, 23}};
  for (const Case& c : cases) EXPECT_EQ(Scale(c.ms, c.percent), c.want) << c.ms << " ms at " << c.percent << " %";
}

// Each wait reads its own flag index as a percentage of the 1000 ms asked for, so the elapsed time
// is percent × 10: 0, 700 or 1500 ms.
TEST_F(WaitsTest, BlockingWaitsFollowTheirOwnSetting) {
  struct Case {
    void (*wait)(Game&, int);
    int flag;
    const char* name;
  } cases[] = {{WaitAnimation, 8, "animation"}, {WaitBattleText, 14, "battle text"}, {WaitSkyScroll, 34, "sky scroll"}};
  for (const Case& c : cases) {
    for (int percent : {0, 70, 150}) {
      // Every other flag is set to 100, so a wait that read the wrong index would last 1000 ms and
      // fail the check.
      game.state.Flags.fill(100);
      game.state.Flags[c.flag] = static_cast<uint8_t>(percent);
      uint32_t t0 = Now();
      c.wait(game, 1000);
      EXPECT_EQ(Now() - t0, static_cast<uint32_t>(percent * 10)) << c.name << " at " << percent;
    }
  }
}

TEST_F(WaitsTest, BlockingWaitDeliversNoEventButKeysPressedDuringItStillRead) {
  // The scripted Z tap falls at 10 ms, inside the 100 ms wait, while the Return pushed next is
  // already queued.
  backend.SetInput(ParseInputScript("@10 key Z\n"));
  PushKey(vk::Return);
  WaitAnimation(game, 100);
  EXPECT_TRUE(EventPending());           // nothing was handled during the wait
  EXPECT_TRUE(backend.QueryKey(vk::Z));  // the tap at 10 ms is noticed afterwards
  // A tap is reported once: reading it clears it.
  EXPECT_FALSE(backend.QueryKey(vk::Z));
}

TEST_F(WaitsTest, PumpingWaitLastsExactlyAndHandlesEvents) {
  uint32_t t0 = Now();
  PushKey(vk::Return);
  // The Return queued before the wait must be consumed while it runs, and the wait must still last
  // the full 250 ms.
  WaitPumping(game, 250);
  EXPECT_EQ(Now() - t0, 250u);
  EXPECT_FALSE(EventPending());
}

TEST_F(WaitsTest, ZeroPumpingWaitProcessesNoEvent) {
  PushKey(vk::Return);
  // With no time to wait, the queued Return is expected to stay unhandled.
  WaitPumping(game, 0);
  EXPECT_TRUE(EventPending());
}

TEST_F(WaitsTest, FrameSequenceKeepsItsTotalLengthWhenAFrameIsLate) {
  uint32_t t0 = Now();
  FrameClockStart(game);
  for (int frame = 0; frame < 10; ++frame) {
    // After frames 0 to 2 the clock is 210 ms past the start, and 200 more brings it to 410. That
    // is past frame 3's 280 ms mark, so frame 3 returns at once and the later frames catch up to
    // 700 = 10 × 70.
    if (frame == 3) backend.AdvanceClock(200);  // this frame took long to draw
    uint32_t before = Now();
    FrameWait(game, 70);
    if (frame == 3) {
      EXPECT_EQ(Now(), before) << "a late frame returns at once";
    }
  }
  EXPECT_EQ(Now() - t0, 700u);

  // Drawing slower than the whole sequence: it ends as soon as the drawing does, never earlier.
  t0 = Now();
  FrameClockStart(game);
  for (int frame = 0; frame < 10; ++frame) {
    // Each frame draws for 90 ms, longer than its 70 ms slot, so every wait is late and the total
    // is 10 × 90 = 900.
    backend.AdvanceClock(90);
    FrameWait(game, 70);
  }
  EXPECT_EQ(Now() - t0, 900u);
}

// The expected length is setting + base: 70 + 40 = 110, 0 + 30 = 30, 150 + 30 = 180.
TEST_F(WaitsTest, WalkHalfStepAddsTheWalkSettingAndAlwaysPumps) {
  struct Case {
    int setting, base, want;
  } cases[] = {{70, 40, 110}, {70, 30, 100}, {0, 40, 40}, {0, 30, 30}, {150, 40, 190}, {150, 30, 180}};
  for (const Case& c : cases) {
    game.state.Flags[flag::WalkWait] = static_cast<uint8_t>(c.setting);
    uint32_t t0 = Now();
    FrameClockStart(game);
    FrameWaitWalk(game, c.base);
    EXPECT_EQ(Now() - t0, static_cast<uint32_t>(c.want)) << c.setting << "+" << c.base;
  }
  // Late: no waiting, but the pending events are still handled once.
  FrameClockStart(game);
  // At 500 ms past the start the 40 ms mark is long gone. The Left pushed next must still be
  // handled, as `EventPending` checks.
  backend.AdvanceClock(500);
  PushKey(vk::Left);
  uint32_t before = Now();
  FrameWaitWalk(game, 40);
  EXPECT_EQ(Now(), before);
  EXPECT_FALSE(EventPending());
}

TEST_F(WaitsTest, ASliderChangedDuringAWaitDoesNotChangeThatWait) {
  game.state.Flags[flag::WalkWait] = 70;
  // The timer zeroes the walk setting 20 ms into a wait that was started at 70 + 40. The 110 ms
  // expected shows the setting is taken once, at the start.
  game.ui.AddTimer("slider", 20, [&] { game.state.Flags[flag::WalkWait] = 0; });
  game.ui.EnableTimer(*game.ui.FindTimer("slider"), true);
  uint32_t t0 = Now();
  FrameClockStart(game);
  FrameWaitWalk(game, 40);
  EXPECT_EQ(Now() - t0, 110u);
}

TEST_F(WaitsTest, CueWaitRunsToTheCueFromTheRollStart) {
  game.waits.RollStart = static_cast<int32_t>(Now());
  game.waits.RollTarget = 4000;
  backend.AdvanceClock(1500);
  // The clock already stands 1500 ms past the roll start, yet the wait ends exactly at RollStart +
  // 4000.
  WaitCue(game);
  EXPECT_EQ(Now(), static_cast<uint32_t>(game.waits.RollStart) + 4000);
  uint32_t before = Now();
  WaitCue(game);  // already there
  EXPECT_EQ(Now(), before);
}

TEST_F(WaitsTest, ChoiceWaitEndsWhenAHandlerAnswers) {
  game.ui.AddTimer("answer", 300, [&] { game.state.ChoiceResult = Choice::Continue; });
  game.ui.EnableTimer(*game.ui.FindTimer("answer"), true);
  backend.SetInput(ParseInputScript("@5000 key Enter\n"));  // keeps the run from counting as idle
  // The result starts at SlotCancelled; the timer's handler writes Continue at 300 ms, and the
  // wait is expected to end at that moment.
  game.state.ChoiceResult = Choice::SlotCancelled;
  uint32_t t0 = Now();
  WaitChoice(game);
  EXPECT_EQ(game.state.ChoiceResult, Choice::Continue);
  EXPECT_EQ(Now() - t0, 300u);
}

}  // namespace
}  // namespace orun::test
