/*
 * Assembles the fail screen under a given canvas and wires its parts into a UiFail component. The
 * panel is switched off first, then the component is added, and the title, figures, buttons and
 * sounds are created and stored in its Ref fields. The screen is still inactive when the pointer
 * is returned, so showing it is left to the caller's side.
 */
#include "game/scenes/FailBuilder.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenParts.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/UiFail.h"

namespace Scenes {

namespace {

using engine::Ref;
using engine::Vec2;

// Centre and height of the card with the figures. Build passes both to Stage and derives the
// veil's edges from them, so the two move together.
constexpr float STAGE_Y = -30;
constexpr float STAGE_HEIGHT = 600;
constexpr Vec2 CHOICE_SIZE{560, 170};
constexpr const char* MODEL_SHADER = "Spine/Skeleton";

}  // namespace

UiPanel::UiFail* FailBuilder::Build(engine::Object& canvas) {
  engine::Panel* panel = UiFactory::Panel(canvas, "UiFail", 1, true);
  engine::Object& screen = panel->GetObject();
  // Hidden before the screen component exists: showing it is what reports the loss.
  screen.SetActive(false);
  auto* fail = screen.AddComponent<UiPanel::UiFail>();
  fail->ta = Ref<engine::UiTween>(ScreenParts::FadeIn(screen, 0.3f));

  // The edges come to -30 - 300 = -330 and -30 + 300 = 270, the vertical span of the stage built
  // below.
  ScreenParts::VeilAround(screen, STAGE_Y - STAGE_HEIGHT / 2, STAGE_Y + STAGE_HEIGHT / 2);
  engine::Object* title = ScreenParts::Ribbon(screen, "Logo", "fail_title", {0, 470});
  UiFactory::Image(*title, "Heart", "heart", {0, 190}, {190, 176});
  fail->logo = Ref<engine::UiTween>(ScreenParts::ScaleIn(*title, 0.45f, 0.1f));

  ScreenParts::Figures figures =
      ScreenParts::Stage(screen, "UiFailStage", STAGE_Y, STAGE_HEIGHT, "lose");
  fail->boySkinAnim = Ref<engine::SkeletonAnimation>(figures.boy);
  fail->girlSkinAnim = Ref<engine::SkeletonAnimation>(figures.girl);
  fail->shader = MODEL_SHADER;

  fail->replayButton = Ref<engine::Button>(ScreenParts::LabelledButton(
      screen, "replayButton", "btn_yellow", {0, -460}, CHOICE_SIZE, "icon_replay", "replay"));
  engine::Button* skip = ScreenParts::LabelledButton(screen, "skipButton", "btn_green", {0, -640},
                                                     CHOICE_SIZE, "icon_skip", "skip");
  // The badge needs the button's size, so CHOICE_SIZE has to be the same value the button was made
  // with.
  ScreenParts::VideoBadge(skip->GetObject(), CHOICE_SIZE);
  fail->skipButton = Ref<engine::Button>(skip);
  // Where the HUD's home button was, in the window's corner.
  engine::Button* back =
      UiFactory::Button(screen, "backButton", "btn_yellow", {-420, 820}, {150, 150}, "icon_home");
  UiFactory::Anchor(back->GetObject(), UiFactory::TOP_LEFT, {120, -140});
  fail->backButton = Ref<engine::Button>(back);

  // Each clip has its own AudioSource, which lets the two sound at the same time.
  fail->fail1 = Ref<engine::AudioSource>(ScreenParts::Sound(screen, "FailSound1", FAIL_CLIP_1));
  fail->fail2 = Ref<engine::AudioSource>(ScreenParts::Sound(screen, "FailSound2", FAIL_CLIP_2));
  return fail;
}

}  // namespace Scenes
