/*
 * Builds the victory screen as a hidden tree and fills in the fields its UiVictory works with.
 * Build lays the screen out from the title down, while SkinProgress and SkinRewardPopup each add a
 * subtree and store their parts in the same UiVictory, which therefore has to exist before they
 * are called. The entrances are only created here; they wait until the screen plays them. The
 * reward popup is a child of the screen but gets a layer of its own.
 */
#include "game/scenes/VictoryBuilder.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenParts.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/UiSkinReward.h"
#include "game/screens/UiVictory.h"
#include "game/screens/VictoryStars.h"

namespace Scenes {

namespace {

using engine::Ref;
using engine::Vec2;

// The stage band runs from -65 - 300 = -365 to -65 + 300 = 235, and the rest is placed around it.
// The progress card, centred at 350 and 230 high, starts exactly at 235; the next button, centred
// at -470 and 170 high, ends at -385, 20 below the band. A change to either value means moving
// those too.
constexpr float STAGE_Y = -65;
constexpr float STAGE_HEIGHT = 600;
constexpr Vec2 NEXT_SIZE{540, 170};
constexpr Vec2 HOME_SIZE{170, 160};
constexpr Vec2 BAR_SIZE{560, 60};
constexpr float SKIN_SCALE = 1.8f;
constexpr const char* MODEL_SHADER = "Spine/Skeleton";

// Over the title, filled one by one with a rising chime each.
void Stars(engine::Object& ribbon) {
  // Each pass adds one image and one chime, so the same index in both lists belongs to the same
  // star. The order of the table is left, middle, right.
  auto* stars = ribbon.AddComponent<UiPanel::VictoryStars>();
  struct Star {
    const char* name;
    engine::Vec2 position;
    float size;
    const char* chime;
  };
  for (const Star& star :
       {Star{"StarLeft", {-210, 105}, 120, "star1"}, Star{"StarMiddle", {0, 125}, 150, "star2"},
        Star{"StarRight", {210, 105}, 120, "star3"}}) {
    engine::UiImage* image = UiFactory::Image(ribbon, star.name, UiPanel::VictoryStars::EMPTY,
                                              star.position, {star.size, star.size});
    stars->stars.emplace_back(image);
    stars->chimes.emplace_back(
        ScreenParts::Sound(image->GetObject(), std::string(star.name) + "Chime", star.chime));
  }
}

}  // namespace

UiPanel::UiVictory* VictoryBuilder::Build(engine::Object& canvas) {
  engine::Object& screen = UiFactory::Panel(canvas, "UiVictory", 1, true)->GetObject();
  // Hidden before the screen component exists: showing it is what counts a win.
  screen.SetActive(false);
  auto* victory = screen.AddComponent<UiPanel::UiVictory>();

  ScreenParts::VeilAround(screen, STAGE_Y - STAGE_HEIGHT / 2, STAGE_Y + STAGE_HEIGHT / 2);
  engine::Object* title = ScreenParts::Ribbon(screen, "Logo", "victory_title", {0, 575});
  Stars(*title);
  victory->logo = Ref<engine::UiTween>(ScreenParts::ScaleIn(*title, 0.45f));
  victory->skinProgress = Ref<engine::Object>(SkinProgress(screen, *victory));

  ScreenParts::Figures figures =
      ScreenParts::Stage(screen, "UiVictoryStage", STAGE_Y, STAGE_HEIGHT, "win");
  victory->boySkinAnim = Ref<engine::SkeletonAnimation>(figures.boy);
  victory->girlSkinAnim = Ref<engine::SkeletonAnimation>(figures.girl);
  victory->shader = MODEL_SHADER;

  // Icon and caption are left empty because the translated caption is added as a child below, 540
  // - 80 = 460 wide to keep clear of the button's ends.
  engine::Button* next =
      UiFactory::Button(screen, "nextButton", "btn_green", {0, -470}, NEXT_SIZE, {}, {});
  ScreenParts::TranslatedText(next->GetObject(), "nextButtonCaption", "next", {0, 6},
                              {NEXT_SIZE.x - 80, 110}, 76);
  // FadeIn works on a panel or an image; with a panel on the button's object, the caption can fade
  // together with the art.
  next->GetObject().AddComponent<engine::Panel>();
  victory->nextButton = Ref<engine::Button>(next);
  victory->nextButtonTa = Ref<engine::UiTween>(ScreenParts::FadeIn(next->GetObject(), 0.3f, 0.3f));

  engine::Button* back =
      UiFactory::Button(screen, "backButton", "btn_yellow", {0, -655}, HOME_SIZE, "icon_home");
  victory->backButton = Ref<engine::Button>(back);
  // Played together, the entrances overlap: the next button fades from 0.3 to 0.6 seconds, and the
  // home button grows from 0.5 to 0.85.
  victory->backButtonScale =
      Ref<engine::UiTween>(ScreenParts::ScaleIn(back->GetObject(), 0.35f, 0.5f));

  victory->win = Ref<engine::AudioSource>(ScreenParts::Sound(screen, "WinSound", WIN_CLIP));
  SkinRewardPopup(screen, *victory);
  return victory;
}

// The card above the stage: the icon of the skin being earned beside its progress bar.
engine::Object* VictoryBuilder::SkinProgress(engine::Object& screen, UiPanel::UiVictory& victory) {
  engine::UiImage* card =
      UiFactory::Image(screen, "SkinProgress", "layout_skin", {0, 350}, {880, 230});
  engine::Object& group = card->GetObject();
  engine::UiImage* icon =
      UiFactory::Image(group, "SkinReward", "skin_icon_1", {-300, 0}, {200, 200});
  ScreenParts::TranslatedText(group, "SkinProgressCaption", "skin_progress", {90, 48},
                              {BAR_SIZE.x, 60}, 44, ScreenParts::INK, false);
  // The bar is two images of the same place and size, the fill made second to lie over the
  // background. The fill starts at 0, so the bar is empty until the screen sets an amount.
  UiFactory::Image(group, "SkinBar", "loading_bar_bg", {90, -30}, BAR_SIZE);
  engine::UiImage* fill =
      UiFactory::Image(group, "SkinFill", "loading_bar_fill", {90, -30}, BAR_SIZE);
  fill->fillMethod = engine::UiImage::FillMethod::Horizontal;
  fill->SetFillAmount(0);
  victory.skinReward = Ref<engine::UiImage>(icon);
  victory.skinFill = Ref<engine::UiImage>(fill);
  return &group;
}

void VictoryBuilder::SkinRewardPopup(engine::Object& screen, UiPanel::UiVictory& victory) {
  engine::Object& popup = UiFactory::Panel(screen, "UiSkinReward", 1, true)->GetObject();
  // Hidden before UiSkinReward is added, in the same order as the screen itself.
  popup.SetActive(false);
  // The victory title would stand above the card.
  ScreenParts::PopupLayer(popup);
  auto* reward = popup.AddComponent<UiPanel::UiSkinReward>();
  UiFactory::Veil(popup, "Veil", {0.05f, 0.03f, 0.14f, 0.55f});

  engine::Object& card =
      UiFactory::Image(popup, "Card", "panel", {0, 20}, {840, 1060})->GetObject();
  reward->popupScale = Ref<engine::UiTween>(ScreenParts::ScaleIn(card, 0.35f));
  ScreenParts::Ribbon(card, "SkinRewardTitle", "new_skin", {0, 470});
  UiFactory::Image(card, "SkinHalo", "layout_skin2", {0, 130}, {560, 470});
  engine::UiImage* skin = UiFactory::Image(card, "Skin", "skin_icon_1_on", {0, 140}, {300, 300});
  // Sized to its sprite when shown; drawn large in the popup.
  skin->GetObject().SetLocalScale({SKIN_SCALE, SKIN_SCALE});
  reward->skin = Ref<engine::UiImage>(skin);
  // Starts from {1, 1}, so the skin is already visible as the card grows and then swells. ScaleIn
  // puts the object at its starting scale, so the SetLocalScale above has to come first or it
  // would overwrite that start.
  reward->ts = Ref<engine::UiTween>(ScreenParts::ScaleIn(skin->GetObject(), 0.4f, 0.15f, {1, 1}));

  engine::Button* claim = ScreenParts::LabelledButton(card, "claimButton", "btn_green", {0, -220},
                                                      {520, 170}, "icon_video", "claim");
  reward->claimButton = Ref<engine::Button>(claim);
  // Found by name: the icon LabelledButton makes is looked up as the button's name plus "Icon", so
  // renaming the button means changing this string too.
  reward->iconWatch = Ref<engine::Object>(claim->GetObject().FindChild("claimButtonIcon"));

  // A button without art: the bare node gives it a 440 x 100 rectangle, and the caption is all
  // that shows.
  engine::Object* noThanks = UiFactory::Node(card, "noTksButton", {0, -400}, {440, 100});
  auto* noThanksButton = noThanks->AddComponent<engine::Button>();
  ScreenParts::TranslatedText(*noThanks, "noTksButtonCaption", "no_thanks", {0, 0}, {440, 90}, 48,
                              ScreenParts::INK, false);
  reward->noTksButton = Ref<engine::Button>(noThanksButton);
  victory.uiSkinReward = Ref<UiPanel::UiSkinReward>(reward);
}

}  // namespace Scenes
