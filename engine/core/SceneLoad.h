#pragma once

#include <string>

namespace engine {

// An asynchronous scene load. Progress climbs to 0.9 while the scene is prepared and stays
// there until activation is allowed; the switch then happens at the end of that frame and
// progress becomes 1.
class SceneLoad {
 public:
  explicit SceneLoad(std::string sceneName, bool allowActivation)
      : _sceneName(std::move(sceneName)), _allowActivation(allowActivation) {}

  [[nodiscard]] const std::string& SceneName() const { return _sceneName; }
  [[nodiscard]] float Progress() const { return _progress; }
  [[nodiscard]] bool IsDone() const { return _done; }
  [[nodiscard]] bool AllowActivation() const { return _allowActivation; }
  void SetAllowActivation(bool allow) { _allowActivation = allow; }

 private:
  friend class Engine;
  std::string _sceneName;
  bool _allowActivation;
  float _progress = 0;
  bool _done = false;
};

}  // namespace engine
