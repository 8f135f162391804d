/*
 * Times single engine frames for an empty scene, for 1000 objects with an updating component and
 * for 1000 routines that resume once a frame. Setup stays ahead of the timed loop, and the empty
 * scene shows the base cost contained in the other two results.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

class Spinner : public engine::ComponentOf<Spinner> {
 public:
  float angle = 0;
  void OnUpdate() override { angle += GetEngine().GetTime().DeltaTime(); }
};

class Waiter : public engine::ComponentOf<Waiter> {
 public:
  int resumes = 0;
  engine::Routine Loop() {
    while (true) {
      engine::NextFrame next;
      co_await next;
      ++resumes;
    }
  }
};

void BM_FrameOfEmptyScene(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.Frame(engine::Time::HEADLESS_DELTA_TIME);
}
BENCHMARK(BM_FrameOfEmptyScene);

void BM_FrameOf1000UpdatingObjects(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < 1000; ++i) engine.CreateObject("spinner")->AddComponent<Spinner>();
  // One untimed frame first, so that first-frame work on the new objects stays out of the
  // measurement.
  engine.RunFrames(1);
  for (auto _ : state) engine.Frame(engine::Time::HEADLESS_DELTA_TIME);
}
BENCHMARK(BM_FrameOf1000UpdatingObjects);

void BM_FrameOf1000RoutinesResuming(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < 1000; ++i) {
    auto* waiter = engine.CreateObject("waiter")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Loop());
  }
  for (auto _ : state) engine.Frame(engine::Time::HEADLESS_DELTA_TIME);
}
BENCHMARK(BM_FrameOf1000RoutinesResuming);

}  // namespace
