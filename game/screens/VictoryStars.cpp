/*
 * Each showing empties the stars, then starts a routine that fills them in list order.
 */
#include "game/screens/VictoryStars.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTween.h"

namespace UiPanel {

void VictoryStars::Reflect(engine::FieldVisitor& v) {
  v.Field("stars", stars);
  v.Field("chimes", chimes);
}

// Hiding the screen stops the routine with it; the next showing starts from empty stars.
void VictoryStars::OnShown() {
  _filled = 0;
  for (auto& star : stars) {
    if (!star) continue;
    star->SetSprite(EMPTY);
    star->GetObject().SetLocalScale({1, 1});
  }
  StartRoutine(FillOneByOne());
}

engine::Routine VictoryStars::FillOneByOne() {
  engine::WaitForSeconds first(FIRST_STAR);
  co_await first;
  for (std::size_t star = 0; star < stars.size(); ++star) {
    // The first star has had its own wait, so three stars fill about 0.4, 0.7 and 1.0 s after
    // showing.
    if (star > 0) {
      engine::WaitForSeconds next(BETWEEN_STARS);
      co_await next;
    }
    Fill(star);
  }
}

void VictoryStars::Fill(std::size_t star) {
  // Counts an unset star too, so the total ends at the list's size.
  ++_filled;
  if (stars[star]) {
    engine::Object& object = stars[star]->GetObject();
    stars[star]->SetSprite(FULL);
    // The tween is given only its end size, so the star is enlarged first.
    object.SetLocalScale({POP_SCALE, POP_SCALE});
    engine::UiTween::Begin(object, engine::UiTween::Kind::Scale, POP_SECONDS, engine::Vec2{1, 1});
  }
  // There may be fewer chimes than stars.
  if (star < chimes.size() && chimes[star]) chimes[star]->Play();
}

}  // namespace UiPanel
