/*
 * Runs coroutine routines and delayed calls inside a real engine and checks when they resume and
 * what ends them. The components under test record their progress in a log or a counter, partly
 * stamped with the frame count, so one list shows both order and timing. A test starts a routine,
 * advances time with RunFrames, then compares that record or the engine's own running and pending
 * counts. Time moves on through RunFrames, in frames of 1/60 s, which makes the expected frame
 * numbers exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

class Runner : public ComponentOf<Runner> {
 public:
  std::vector<std::string> log;
  int ticks = 0;
  bool flag = false;

  // Everything before the co_await runs inside StartRoutine itself, and the rest runs when the
  // engine resumes it. The wait is a named local, so it lives in the coroutine's frame while the
  // routine is suspended.
  Routine WaitHalfSecond() {
    log.push_back("begin@" + std::to_string(GetEngine().GetTime().FrameCount()));
    WaitForSeconds wait(0.5f);
    co_await wait;
    log.push_back("end@" + std::to_string(GetEngine().GetTime().FrameCount()));
  }
  // Never returns by itself, so it ends through StopRoutine, deactivation or destruction. ticks
  // counts the start plus one for each resumption.
  Routine CountFrames() {
    while (true) {
      ++ticks;
      NextFrame next;
      co_await next;
    }
  }
  Routine WaitRealtime(float seconds) {
    WaitForSecondsRealtime wait(seconds);
    co_await wait;
    log.push_back("real");
  }
  Routine WaitForFlag() {
    // The condition reads flag through this each time it is evaluated, so a test can set the flag
    // between frames.
    WaitUntil until([this] { return flag; });
    co_await until;
    log.push_back("flag");
  }
  Routine AfterRender() {
    EndOfFrame end;
    co_await end;
    log.push_back("end-of-frame");
  }
  void Ping() { log.push_back("ping@" + std::to_string(GetEngine().GetTime().FrameCount())); }
  void OnUpdate() override { log.push_back("update"); }
};

TEST(Routines, RunAtOnceThenResumeWhenTheWaitIsOver) {
  Engine engine;
  auto* runner = engine.CreateObject("o")->AddComponent<Runner>();
  runner->StartRoutine(runner->WaitHalfSecond());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin@0"}));
  // 29 frames make 0.483 s, short of 0.5 s; the 30th completes the wait. Since every frame logs
  // "update" first, finding "end@30" last shows that timed waits resume after OnUpdate.
  engine.RunFrames(29);
  EXPECT_EQ(runner->log.back(), "update");
  engine.RunFrames(1);
  EXPECT_EQ(runner->log.back(), "end@30") << "0.5 s is exactly 30 frames of 1/60 s";
}

TEST(Routines, RealTimeWaitsIgnoreTheTimeScale) {
  Engine engine;
  // At scale 0 the scaled clock stands still, so the first routine stays suspended while the
  // real-time one finishes.
  engine.GetTime().SetTimeScale(0);
  auto* runner = engine.CreateObject("o")->AddComponent<Runner>();
  runner->StartRoutine(runner->WaitHalfSecond());
  runner->StartRoutine(runner->WaitRealtime(0.5f));
  engine.RunFrames(30);
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "real"), 1);
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "end@30"), 0);
}

TEST(Routines, ConditionEndOfFrameAndStopByHandle) {
  Engine engine;
  std::vector<std::string> order;
  auto* runner = engine.CreateObject("o")->AddComponent<Runner>();
  engine.SetRenderer([&] { runner->log.push_back("render"); });
  runner->StartRoutine(runner->WaitForFlag());
  RoutineHandle counter = runner->StartRoutine(runner->CountFrames());
  engine.RunFrames(3);
  // One tick comes from the start and three from the frames.
  EXPECT_EQ(runner->ticks, 4);
  runner->StopRoutine(counter);
  EXPECT_FALSE(engine.Routines().IsRunning(counter));
  runner->flag = true;
  runner->log.clear();
  runner->StartRoutine(runner->AfterRender());
  engine.RunFrames(2);
  EXPECT_EQ(runner->ticks, 4);
  // The first frame gives the order of phases: updates, condition waits, rendering, end-of-frame
  // waits. Both routines have then finished, so the second frame adds just its update and render.
  EXPECT_EQ(runner->log, (std::vector<std::string>{"update", "flag", "render", "end-of-frame",
                                                   "update", "render"}));
}

TEST(Routines, StopWhenTheObjectIsDeactivatedButDelayedCallsSurvive) {
  Engine engine;
  Object* object = engine.CreateObject("o");
  auto* runner = object->AddComponent<Runner>();
  runner->StartRoutine(runner->CountFrames());
  runner->Invoke(&Runner::Ping, 0.5f);
  engine.RunFrames(2);
  object->SetActive(false);
  int ticksAtDeactivation = runner->ticks;
  // With the 2 frames before, this reaches frame 42, past frame 30 where the delayed Ping falls
  // due.
  engine.RunFrames(40);
  EXPECT_EQ(runner->ticks, ticksAtDeactivation);
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
  EXPECT_NE(std::find(runner->log.begin(), runner->log.end(), "ping@30"), runner->log.end());
  EXPECT_EQ(runner->StartRoutine(runner->CountFrames()).id, 0u)
      << "an inactive object cannot start routines";
}

TEST(Routines, DestroyedOwnersDropRoutinesAndDelayedCalls) {
  Engine engine;
  Object* object = engine.CreateObject("o");
  auto* runner = object->AddComponent<Runner>();
  runner->StartRoutine(runner->CountFrames());
  runner->Invoke(&Runner::Ping, 0.1f);
  object->Destroy();
  // The object is gone after these frames, so the checks below ask the engine and leave runner
  // alone.
  engine.RunFrames(20);
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
  EXPECT_EQ(engine.Calls().PendingCount(), 0u);
}

// A routine that deactivates its own object stops cleanly at its next wait.
class SelfStopper : public ComponentOf<SelfStopper> {
 public:
  int steps = 0;
  Routine Run() {
    ++steps;
    // The coroutine is still executing here, so it carries on to the co_await and is dropped
    // there.
    GetObject().SetActive(false);
    NextFrame next;
    co_await next;
    ++steps;
  }
};

TEST(Routines, ARoutineMayDeactivateItsOwnObject) {
  Engine engine;
  auto* stopper = engine.CreateObject("o")->AddComponent<SelfStopper>();
  stopper->StartRoutine(stopper->Run());
  engine.RunFrames(3);
  // A value of 2 would mean the routine was resumed after its object went inactive.
  EXPECT_EQ(stopper->steps, 1);
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace engine
