#pragma once

#include <cstdint>

namespace engine {

// The frame clock. Game code reads it; only the frame loop advances it. Do not read the wall
// clock in game code: it breaks pause, the time scale and deterministic headless runs.
class Time {
 public:
  static constexpr float FIXED_DELTA_TIME = 0.02f;
  static constexpr float HEADLESS_DELTA_TIME = 1.0f / 60.0f;

  // Scaled seconds since start-up, and the scaled length of the current frame.
  [[nodiscard]] double Now() const { return _now; }
  [[nodiscard]] float DeltaTime() const { return _deltaTime; }
  // Real seconds since start-up, and the real length of the current frame.
  [[nodiscard]] double RealNow() const { return _realNow; }
  [[nodiscard]] float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  [[nodiscard]] float FixedDeltaTime() const { return FIXED_DELTA_TIME; }
  [[nodiscard]] std::uint64_t FrameCount() const { return _frameCount; }

  [[nodiscard]] float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  [[nodiscard]] int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

  // Starts a frame that lasted `realSeconds`.
  void BeginFrame(float realSeconds) {
    ++_frameCount;
    _unscaledDeltaTime = realSeconds;
    _deltaTime = realSeconds * _timeScale;
    _realNow += realSeconds;
    _now += _deltaTime;
  }

 private:
  double _now = 0;
  double _realNow = 0;
  float _deltaTime = 0;
  float _unscaledDeltaTime = 0;
  float _timeScale = 1;
  int _targetFrameRate = 60;
  std::uint64_t _frameCount = 0;
};

}  // namespace engine
