#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class UiImage;
}  // namespace engine

namespace UiPanel {

// The stars over the victory title: shown empty when the screen opens, then filled one by one,
// each popping in with its own chime (chimes[i] for stars[i]). A look only: the screen counts
// the win and fills its bar on its own times, whatever the stars do.
class VictoryStars : public engine::ComponentOf<VictoryStars> {
 public:
  static constexpr const char* EMPTY = "star_empty";
  static constexpr const char* FULL = "star";
  // The first star fills once the title has grown in; the others follow at this pace.
  static constexpr float FIRST_STAR = 0.4f;
  static constexpr float BETWEEN_STARS = 0.3f;
  static constexpr float POP_SCALE = 1.45f;
  static constexpr float POP_SECONDS = 0.2f;

  std::vector<engine::Ref<engine::UiImage>> stars;
  std::vector<engine::Ref<engine::AudioSource>> chimes;

  void Reflect(engine::FieldVisitor& v) override;
  void OnShown() override;

  // How many stars are full.
  [[nodiscard]] int Filled() const { return _filled; }

 private:
  engine::Routine FillOneByOne();
  void Fill(std::size_t star);

  int _filled = 0;
};

}  // namespace UiPanel
