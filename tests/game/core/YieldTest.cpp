/*
 * Checks a cache of wait objects that coroutines share, one object per duration and kind of clock.
 * The identity tests compare addresses, and the timing tests start routines on a component that
 * logs the frame in which each wait ended. Routines keep a reference to the cached object while
 * suspended, so entries must stay in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/Yield.h"

namespace Core {
namespace {

class Waiter : public engine::ComponentOf<Waiter> {
 public:
  std::vector<std::string> log;

  // The name is taken by value because a coroutine keeps its parameters in its own frame; a
  // reference could dangle once the routine is suspended.
  engine::Routine Scaled(float seconds, std::string name) {
    const engine::WaitForSeconds& wait = Yield::GetTime(seconds);
    co_await wait;
    Note(name);
  }
  engine::Routine Real(float seconds, std::string name) {
    const engine::WaitForSecondsRealtime& wait = Yield::GetRealtime(seconds);
    co_await wait;
    Note(name);
  }

 private:
  void Note(const std::string& name) {
    log.push_back(name + "@" + std::to_string(GetEngine().GetTime().FrameCount()));
  }
};

TEST(Yield, EachDurationIsOneSharedObjectPerKind) {
  EXPECT_EQ(&Yield::GetTime(0.5f), &Yield::GetTime(0.5f));
  EXPECT_EQ(&Yield::GetRealtime(0.5f), &Yield::GetRealtime(0.5f));
  EXPECT_NE(&Yield::GetTime(0.5f), &Yield::Wait05());
  EXPECT_EQ(Yield::GetTime(0.5f).Seconds(), Yield::Wait05().Seconds());
  EXPECT_EQ(Yield::Wait1().Seconds(), 1.0f);
  EXPECT_EQ(&Yield::EndFrame(), &Yield::EndFrame());
  // Both literals are distinct floats, so nearby durations are not rounded into one entry.
  EXPECT_NE(&Yield::GetTime(0.3f), &Yield::GetTime(0.30001f)) << "keys are exact floats";
  EXPECT_EQ(Yield::GetTime(0.3f).Seconds(), 0.3f);
}

TEST(Yield, EntriesStayValidAsTheCacheGrows) {
  const engine::WaitForSeconds* first = &Yield::GetTime(0.125f);
  // The 2000 distinct keys, 1000 to 2999, make the cache grow well past its first entry, whose
  // address must not change.
  for (int i = 0; i < 2000; ++i) (void)Yield::GetTime(1000.0f + static_cast<float>(i));
  EXPECT_EQ(&Yield::GetTime(0.125f), first);
  EXPECT_EQ(first->Seconds(), 0.125f);
}

TEST(Yield, ScaledAndRealWaitsOfOneDurationDiffer) {
  engine::Engine engine;
  auto* waiter = engine.CreateObject("w")->AddComponent<Waiter>();
  engine.GetTime().SetTimeScale(0.5f);
  waiter->StartRoutine(waiter->Scaled(0.25f, "scaled"));
  waiter->StartRoutine(waiter->Scaled(0.25f, "shared"));
  waiter->StartRoutine(waiter->Real(0.25f, "real"));
  engine.RunFrames(40);
  // Unscaled time advances 1/60 s a frame here, so 0.25 s ends at frame 15. At time scale 0.5 the
  // same wait takes 0.5 s of frames, hence frame 30.
  EXPECT_EQ(waiter->log, (std::vector<std::string>{"real@15", "scaled@30", "shared@30"}));
}

TEST(Yield, ANaNDurationEndsAtTheNextFrame) {
  engine::Engine engine;
  auto* waiter = engine.CreateObject("w")->AddComponent<Waiter>();
  float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN is unequal even to itself, so a lookup by plain comparison would miss it. The scaled cache
  // hands out the entry for 0 instead, and the realtime cache must also return one stable object.
  EXPECT_EQ(&Yield::GetTime(nan), &Yield::GetTime(0));
  EXPECT_EQ(&Yield::GetRealtime(nan), &Yield::GetRealtime(nan));
  waiter->StartRoutine(waiter->Scaled(nan, "scaled"));
  waiter->StartRoutine(waiter->Real(nan, "real"));
  engine.RunFrames(2);
  EXPECT_EQ(waiter->log, (std::vector<std::string>{"scaled@1", "real@1"}));
}

}  // namespace
}  // namespace Core
