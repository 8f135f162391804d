/*
 * Plays the victory screen in a test scene: showing it counts the win, raises the stored level,
 * logs the event and, for Kavelo wins, moves the skin being earned on by 20 percent. The screen
 * then runs on simulated time, so tests advance it in steps chosen around the start and end of the
 * bar's fill, the stars, the tweens and the fade. At 100 percent the reward popup opens, and its
 * two buttons either grant the skin or pass it over for the next one. State is prepared and
 * checked through GameData, and most loops build a new fixture per case so that one case does not
 * feed the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTween.h"
#include "game/data/SkinData.h"
#include "game/data/StringHelper.h"
#include "game/screens/UiMazeAlert.h"
#include "game/screens/UiSkinReward.h"
#include "game/screens/VictoryStars.h"
#include "tests/game/screens/ScreensFixture.h"

namespace UiPanel::Testing {
namespace {

using Controller::ModeType;
using Data::GameData;

// Progress is stored per skin as a percentage, and a Kavelo win adds 20 to the one being earned.
int Progress(int skin) {
  return GameData::GetDataInt(GameData::SkinKey(Data::StringHelper::SKILLPROGRESS, skin));
}

// Tests store 80 to be one win short: 80 + 20 = 100, which opens the popup.
void SetProgress(int skin, int percent) {
  GameData::SetDataInt(GameData::SkinKey(Data::StringHelper::SKILLPROGRESS, skin), percent);
}

// Asks the hierarchy, so a popup whose screen is hidden counts as closed even if its own flag is
// still set.
bool PopupOpen(const ScreensFixture& f) {
  return f.victory->uiSkinReward->GetObject().ActiveInHierarchy();
}

// The bar's share from 0 to 1, so 20 percent of progress reads 0.2.
float Fill(const ScreensFixture& f) {
  return f.victory->skinFill->FillAmount();
}

// One counted win: the screen opens, its bar fills, and it is closed again.
void WinOnce(ScreensFixture& f) {
  f.ShowVictory();
  // Past the end of the fill, which is over 0.8 s after opening; the progress is read after that.
  f.RunSeconds(0.9f);
  f.victory->GetObject().SetActive(false);
}

TEST(UiVictory, FirstWinOfAFreshInstallCountsAndFillsTowardSkinOne) {
  ScreensFixture f;
  f.ShowVictory();
  EXPECT_EQ(f.Events(), std::vector<std::string>{"LEVEL_WIN_KAVELO_0001"});
  EXPECT_EQ(GameData::LevelRiru(), 2) << "the stored number names the next level";
  EXPECT_EQ(GameData::CurrentSkinReward(), 1) << "skin 0 is owned, skin 1 is not";
  EXPECT_EQ(f.victory->skinReward->sprite, "skin_icon_1");
  EXPECT_FLOAT_EQ(f.victory->skinReward->GetObject().LocalScale().x, UiVictory::REWARD_ICON_SCALE);
  EXPECT_FLOAT_EQ(Fill(f), 0);
  f.RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(Fill(f), 0) << "the fill starts 0.25 s after the screen opens";
  // Now 0.5 s after opening, inside the fill, so the value must lie strictly between its two ends.
  f.RunSeconds(0.3f);
  EXPECT_GT(Fill(f), 0);
  EXPECT_LT(Fill(f), 0.2f);
  // Now 0.8 s after opening: the fill has ended and the stored progress agrees with it.
  f.RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(Fill(f), 0.2f);
  EXPECT_EQ(Progress(1), 20);
  EXPECT_FALSE(PopupOpen(f));
}

TEST(UiVictory, FiveWinsFillTheBarAndTheFifthOpensTheRewardPopup) {
  ScreensFixture f;
  for (int win = 1; win <= 5; ++win) {
    f.ShowVictory();
    // The bar opens where the last win left it: win 3 starts at 0.4 and ends at 0.6, with 60
    // stored.
    EXPECT_FLOAT_EQ(Fill(f), 0.2f * static_cast<float>(win - 1)) << "win " << win;
    f.RunSeconds(0.7f);
    EXPECT_FALSE(PopupOpen(f)) << "win " << win << ": not before the fill ends";
    // The fill ends between 0.7 s and 0.8 s, and the popup may open only then, on the fifth win at
    // 100 percent.
    f.RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(Fill(f), 0.2f * static_cast<float>(win)) << "win " << win;
    EXPECT_EQ(Progress(1), 20 * win);
    EXPECT_EQ(PopupOpen(f), win == 5) << "win " << win;
    if (win < 5) f.victory->GetObject().SetActive(false);
  }
  // Five wins starting from level 1 leave the number of the sixth level.
  EXPECT_EQ(GameData::LevelRiru(), 6);
}

TEST(UiVictory, ClaimGrantsTheSkinFreeOrForAWatchedVideo) {
  struct Case {
    int skin;
    Video video;
    // Whether the popup shows its video icon. The next two fields tell whether the claim is logged
    // as a video request and whether the skin ends up owned.
    bool badge;
    bool event;
    bool granted;
  };
  // Skin 1 is free in the shipped catalogue; skin 2 costs a video.
  const Case cases[] = {{1, Video::Watched, false, false, true},
                        {2, Video::Watched, true, true, true},
                        {2, Video::NoFill, true, true, false}};
  for (const Case& c : cases) {
    ScreensFixture f({.video = c.video});
    // Owning every skin before the tested one makes it the next to earn. For skin 1 the loop does
    // nothing.
    for (int owned = 1; owned < c.skin; ++owned) GameData::SetUnlockSkill(owned);
    SetProgress(c.skin, 80);
    f.ShowVictory();
    f.RunSeconds(0.8f);
    std::string where =
        "skin " + std::to_string(c.skin) + " video " + std::to_string(static_cast<int>(c.video));
    ASSERT_TRUE(PopupOpen(f)) << where;
    UiSkinReward& popup = *f.victory->uiSkinReward;
    EXPECT_EQ(popup.skin->sprite, "skin_icon_" + std::to_string(c.skin) + "_on") << where;
    EXPECT_EQ(popup.iconWatch->ActiveSelf(), c.badge) << where;
    // Drops the win's own event, so the check below sees only what the claim logs.
    f.analytics->events.clear();
    ASSERT_TRUE(ScreensFixture::Tap(popup.claimButton)) << where;
    // Checked before the wait for the video, which ties the event to the press and not to the
    // outcome; it is logged for NoFill as well.
    EXPECT_EQ(f.Logged("VIDEO_REWARD_KAVELO_CLAIM_SKIN_" + std::to_string(c.skin)), c.event)
        << where << ": logged at the press";
    f.RunVideoWait();
    EXPECT_EQ(GameData::GetUnlockSkin(c.skin), c.granted) << where;
    // A grant does three things at once: it unlocks the skin, marks it as no longer to be offered,
    // and puts it on. Without a watched video none of them happens and skin 0 stays worn.
    EXPECT_EQ(GameData::GetSkinIgnored(c.skin), c.granted) << where;
    EXPECT_EQ(GameData::CurrentSkin(), c.granted ? c.skin : 0) << where;
    EXPECT_EQ(PopupOpen(f), !c.granted) << where << ": an unwatched video leaves it open";
  }
}

TEST(UiVictory, NoThanksPassesTheSkinOverForTheNextOne) {
  ScreensFixture f;
  // With skins 0 and 1 owned, skin 2 is the one being earned.
  GameData::SetUnlockSkill(1);
  SetProgress(2, 80);
  f.ShowVictory();
  f.RunSeconds(0.8f);
  ASSERT_TRUE(PopupOpen(f));
  ASSERT_TRUE(ScreensFixture::Tap(f.victory->uiSkinReward->noTksButton));
  EXPECT_FALSE(PopupOpen(f));
  EXPECT_TRUE(GameData::GetSkinIgnored(2));
  EXPECT_FALSE(GameData::GetUnlockSkin(2));
  f.victory->GetObject().SetActive(false);
  // This win goes to skin 3: skin 2 is still unowned, but its ignored mark makes the search skip
  // it.
  WinOnce(f);
  EXPECT_EQ(GameData::CurrentSkinReward(), 3);
  EXPECT_EQ(f.victory->CurrentSkin(), 3);
  EXPECT_EQ(Progress(3), 20);
  EXPECT_EQ(Progress(2), 100) << "a refused skin keeps its progress";
}

TEST(UiVictory, WithEverySkinOwnedTheProgressGoesAway) {
  ScreensFixture f;
  // Skin 0 is included, so none of the twelve is left to earn.
  for (int skin = 0; skin < 12; ++skin) GameData::SetUnlockSkill(skin);
  f.ShowVictory();
  f.RunSeconds(1);
  EXPECT_FALSE(f.victory->skinProgress->ActiveSelf());
  EXPECT_FALSE(PopupOpen(f));
  for (int skin = 0; skin < 12; ++skin) EXPECT_EQ(Progress(skin), 0) << skin;
}

// The stars over the title fill one by one after the screen opens, each with its own chime; the
// win is counted and the bar fills on their own times. Opened again, the stars start empty.
TEST(UiVictory, TheStarsFillOneByOneEachWithItsChime) {
  ScreensFixture f;
  // Each chime lasts 0.2 s, shorter than the 0.3 s between the moments below, so one has ended by
  // the time the next star is checked.
  for (const char* chime : {"star1", "star2", "star3"}) f.AddClip(chime, 0.2f);
  auto* stars = f.victory->GetObject().GetComponentInChildren<VictoryStars>(true);
  ASSERT_NE(stars, nullptr);
  // Asserted, because the lambda below indexes three stars and three chimes.
  ASSERT_EQ(stars->stars.size(), 3u);
  ASSERT_EQ(stars->chimes.size(), 3u);
  auto look = [stars] {
    std::string seen;
    for (std::size_t i = 0; i < 3; ++i) {
      // A star that is not full reads '-' whatever its chime is doing; only a full one is split
      // into chiming and silent.
      bool full = stars->stars[i]->sprite == VictoryStars::FULL;
      seen += full ? (stars->chimes[i]->IsPlaying() ? 'C' : 'F') : '-';
    }
    return seen;
  };
  // The second round shows that the stars are emptied on opening, not left full from the first.
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    f.ShowVictory();
    EXPECT_EQ(f.Events().back(), "LEVEL_WIN_KAVELO_000" + std::to_string(showing))
        << "counted at once";
    EXPECT_EQ(look(), "---");
    // (seconds after the screen opened, what the stars show: '-' empty, 'F' full, 'C' full and
    // chiming)
    const std::pair<float, const char*> moments[] = {
        {0.35f, "---"}, {0.5f, "C--"}, {0.8f, "FC-"}, {1.1f, "FFC"}, {1.5f, "FFF"}};
    float now = 0;
    for (const auto& [at, expected] : moments) {
      // The moments count from the opening while RunSeconds takes a span, so the step from 0.35 to
      // 0.5 runs 0.15 s.
      f.RunSeconds(at - now);
      now = at;
      EXPECT_EQ(look(), expected) << at << " s after opening";
      // The expected count is three less the dashes: "FC-" has one dash and gives 2.
      EXPECT_EQ(stars->Filled(), 3 - std::count(expected, expected + 3, '-')) << at << " s";
    }
    EXPECT_FLOAT_EQ(Fill(f), 0.2f * static_cast<float>(showing)) << "the bar filled meanwhile";
    f.victory->GetObject().SetActive(false);
  }
}

TEST(UiVictory, MazeWinCountsTheMazeLevelAndLeavesSkinsAlone) {
  // The two level numbers differ, so raising the wrong one would show: the maze goes from 3 to 4
  // and the path stays at 7.
  ScreensFixture f({.mode = ModeType::Labyro, .levelRiru = 7, .levelMaze = 3});
  f.ShowVictory();
  f.RunSeconds(1);
  EXPECT_EQ(f.Events(), std::vector<std::string>{"LEVEL_WIN_LABYRO_0003"});
  EXPECT_EQ(GameData::LevelMaze(), 4);
  EXPECT_EQ(GameData::LevelRiru(), 7);
  EXPECT_EQ(Progress(1), 0);
  EXPECT_FLOAT_EQ(Fill(f), 0);
  // Asks the hierarchy, so it holds whether the bar itself or a parent is hidden.
  EXPECT_FALSE(f.victory->skinProgress->ActiveInHierarchy())
      << "no empty bar beside a skin that maze wins never bring nearer";
}

TEST(UiVictory, TheWinIsStoredBeforeItsEventIsLogged) {
  struct Case {
    ModeType mode;
    int storedAtEvent;  // path level * 100 + maze level
  };
  // Both start at path 7, maze 3. A Kavelo win must already read 8 and 3, thus 803; a maze win 7
  // and 4, thus 704. An event logged before the store would read 703.
  for (Case c : {Case{ModeType::Kavelo, 803}, Case{ModeType::Labyro, 704}}) {
    ScreensFixture f({.mode = c.mode, .levelRiru = 7, .levelMaze = 3});
    auto probe = std::make_shared<StoredAtEachEvent>();
    // Replaces the fixture's analytics before the win, so the probe notes the stored levels at the
    // moment the event arrives.
    platform::Platform::Of(f.engine)->SetAnalytics(probe);
    f.ShowVictory();
    ASSERT_EQ(probe->EventNames().size(), 1u);
    EXPECT_EQ(probe->stored, std::vector<int>{c.storedAtEvent}) << probe->EventNames()[0];
  }
}

TEST(UiVictory, MazeNextPastTheOpenMazeLevelsShowsTheAlert) {
  ScreensFixture f({.mode = ModeType::Labyro, .levelMaze = 1});
  engine::Object* alert = f.engine.CreateObject("UiMazeAlert");
  alert->SetActive(false);
  // The alert is created hidden and handed to the screen here, so its being active afterwards can
  // only come from the tap.
  f.victory->uiMazeAlert = engine::Ref<UiMazeAlert>(alert->AddComponent<UiMazeAlert>());
  f.ShowVictory();
  f.engine.RunFrames(1);
  ASSERT_TRUE(ScreensFixture::Tap(f.victory->nextButton));
  f.RunSeconds(1);
  EXPECT_TRUE(alert->ActiveSelf()) << "no maze level is open before Kavelo level 15";
  EXPECT_TRUE(f.victory->GetObject().ActiveSelf());
  // The win had already raised the maze number from 1 to 2; being refused the next level does not
  // take it back.
  EXPECT_EQ(GameData::LevelMaze(), 2);
}

TEST(UiVictory, AsksForAReviewWhenTheStoredPathLevelIsListed) {
  struct Case {
    ModeType mode;
    int levelRiru;
    std::size_t requests;
  };
  // Only 5 is listed, and it is compared with the path level after the win: Kavelo 4 becomes 5 and
  // asks, Kavelo 5 becomes 6 and does not. A maze win leaves the path level at 5, so it asks.
  const Case cases[] = {
      {ModeType::Kavelo, 4, 1}, {ModeType::Kavelo, 5, 0}, {ModeType::Labyro, 5, 1}};
  for (const Case& c : cases) {
    ScreensFixture f({.mode = c.mode, .levelRiru = c.levelRiru});
    f.ads->SettingShowRate = {5};
    f.ShowVictory();
    f.engine.RunFrames(1);
    EXPECT_EQ(f.review->requests.size(), c.requests)
        << Controller::ModeName(c.mode) << " " << c.levelRiru;
  }
}

TEST(UiVictory, EntranceTweensPlayOnShowAndRewindWhenLeaving) {
  struct Case {
    const char* what;
    engine::Ref<engine::Button> UiVictory::*button;
    // Back puts the tweens at their start in the press itself; next keeps them at their end until
    // the fade covers the screen.
    bool rewoundAtThePress;
  };
  const Case cases[] = {{"next, behind the fade", &UiVictory::nextButton, false},
                        {"back", &UiVictory::backButton, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreensFixture f;
    const engine::UiTween* tweens[] = {f.victory->logo.Get(), f.victory->nextButtonTa.Get(),
                                       f.victory->backButtonScale.Get()};
    f.ShowVictory();
    for (const engine::UiTween* tween : tweens) {
      EXPECT_TRUE(tween->IsPlaying() && tween->PlaysForward()) << tween->GetObject().Name();
    }
    // Long enough for the tweens to finish, so a later factor of 0 can only be a rewind.
    f.RunSeconds(1);
    for (const engine::UiTween* tween : tweens) EXPECT_FLOAT_EQ(tween->Factor(), 1);
    ASSERT_TRUE(ScreensFixture::Tap(f.victory->*c.button));
    for (const engine::UiTween* tween : tweens) {
      EXPECT_FLOAT_EQ(tween->Factor(), c.rewoundAtThePress ? 0 : 1) << tween->GetObject().Name();
    }
    if (c.rewoundAtThePress) continue;
    // Past the moment in the fade at which the screen is hidden, which is when the next button's
    // rewind takes place.
    f.RunSeconds(0.6f);
    for (const engine::UiTween* tween : tweens) {
      EXPECT_FLOAT_EQ(tween->Factor(), 0) << tween->GetObject().Name();
      EXPECT_FALSE(tween->IsPlaying()) << tween->GetObject().Name();
    }
  }
}

TEST(UiSkinReward, EntranceTweensPlayOnShowAndRewindOnClosing) {
  struct Case {
    const char* what;
    engine::Ref<engine::Button> UiSkinReward::*button;
  };
  // Skin 1 is free in the shipped catalogue, so a claim closes the popup at once.
  const Case cases[] = {{"claim", &UiSkinReward::claimButton},
                        {"no thanks", &UiSkinReward::noTksButton}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreensFixture f;
    // One win short of the popup, so a single showing opens it.
    SetProgress(1, 80);
    UiSkinReward& popup = *f.victory->uiSkinReward;
    const engine::UiTween* tweens[] = {popup.popupScale.Get(), popup.ts.Get()};
    f.ShowVictory();
    f.RunSeconds(0.8f);
    ASSERT_TRUE(PopupOpen(f));
    // The popup opened at the end of the fill, only just before this point, so its tweens are
    // still on their way.
    for (const engine::UiTween* tween : tweens) {
      EXPECT_TRUE(tween->IsPlaying() && tween->PlaysForward()) << tween->GetObject().Name();
    }
    f.RunSeconds(1);
    for (const engine::UiTween* tween : tweens) EXPECT_FLOAT_EQ(tween->Factor(), 1);
    ASSERT_TRUE(ScreensFixture::Tap(popup.*c.button));
    EXPECT_FALSE(PopupOpen(f));
    for (const engine::UiTween* tween : tweens) {
      // Closing leaves the tweens stopped at their start, ready to play from there at the next
      // showing.
      EXPECT_FLOAT_EQ(tween->Factor(), 0) << tween->GetObject().Name();
      EXPECT_FALSE(tween->IsPlaying()) << tween->GetObject().Name();
    }
  }
}

TEST(UiVictory, WithoutARemoteValueTheReviewFollowsTheBuiltInLevels) {
  // The stored number names the next level, so winning level n asks when n + 1 is listed.
  const struct {
    // The built-in levels are 4, 10, 26, 56, 100 and 186. Winning 3 stores 4 and asks; winning 4
    // stores 5 and does not. 184 and 186 store 185 and 187, the two neighbours of the last listed
    // level.
    int won;
    bool asks;
  } cases[] = {{3, true},    {9, true},    {25, true},  {55, true},  {99, true},
               {185, true},  {1, false},   {4, false},  {10, false}, {26, false},
               {100, false}, {186, false}, {184, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("won level " + std::to_string(c.won));
    // With 200 levels the highest case, 187 after the win, is still a level of the game.
    ScreensFixture f({.levelRiru = c.won, .kaveloLevels = 200});
    f.ShowVictory();
    f.engine.RunFrames(1);
    EXPECT_EQ(f.review->requests.size(), c.asks ? 1u : 0u);
  }
}

TEST(UiVictory, NextMovesOnToThePreloadedLevelBehindTheFade) {
  ScreensFixture f;
  f.ShowVictory();
  f.engine.RunFrames(1);
  // Drops the win's event, leaving only what the move to the next level logs.
  f.analytics->events.clear();
  ASSERT_TRUE(ScreensFixture::Tap(f.victory->nextButton));
  // The result is not checked: what matters is that the extra tap starts no second load, which the
  // single event below shows.
  ScreensFixture::Tap(f.victory->nextButton);
  f.RunSeconds(0.4f);
  EXPECT_TRUE(f.victory->GetObject().ActiveSelf()) << "hidden behind the fade only";
  // Now 0.7 s after the tap, when the fade has hidden the screen and the next level is in place.
  f.RunSeconds(0.3f);
  EXPECT_FALSE(f.victory->GetObject().ActiveSelf());
  EXPECT_EQ(f.Events(), std::vector<std::string>{"LEVEL_PLAY_KAVELO_0002"})
      << "a second tap during the fade loads nothing more";
  // The very object loaded in advance becomes the current level; no second copy is made.
  EXPECT_EQ(f.controller->currentLevel.Get(), f.preloadedLevel);
}

TEST(UiVictory, BackReleasesTheLevelAndKeepsTheRaisedNumber) {
  ScreensFixture f({.levelRiru = 8});
  f.ShowVictory();
  f.engine.RunFrames(1);
  ASSERT_TRUE(ScreensFixture::Tap(f.victory->backButton));
  f.RunSeconds(1.5f);
  EXPECT_TRUE(f.homeOpened);
  // The win raised 8 to 9 when the screen opened, and leaving for home does not undo it.
  EXPECT_EQ(GameData::LevelRiru(), 9);
}

TEST(UiVictory, TheFiguresWearTheWornSkinOrTheDefaultOne) {
  const Data::SkinData& skins = Data::SkinData::Shared();
  struct Case {
    int worn;
    int shown;
  };
  // An index inside the catalogue is worn as it is; one past its end or below zero falls back to
  // skin 0.
  for (Case c : {Case{3, 3}, Case{40, 0}, Case{-2, 0}}) {
    ScreensFixture f;
    // The clip lasts 2 s, so it is still playing when checked and its stop can only come from
    // hiding the screen.
    f.AddClip(Scenes::VictoryBuilder::WIN_CLIP, 2);
    GameData::SetCurrentSkin(c.worn);
    f.ShowVictory();
    const Data::SkinInfo& skin = skins.skinInfos[static_cast<std::size_t>(c.shown)];
    engine::SkeletonAnimation& boy = *f.victory->boySkinAnim;
    engine::SkeletonAnimation& girl = *f.victory->girlSkinAnim;
    EXPECT_EQ(boy.skeletonDataName, skin.boyDataAsset) << c.worn;
    EXPECT_EQ(girl.skeletonDataName, skin.girlDataAsset) << c.worn;
    EXPECT_EQ(boy.GetSkeleton().SkinName(), "blue");
    // The distance between the figures comes from the skin: the boy stands uiDis.x to the left of
    // the girl.
    EXPECT_FLOAT_EQ(boy.GetObject().LocalPosition().x,
                    girl.GetObject().LocalPosition().x - skin.uiDis.x);
    EXPECT_TRUE(boy.GetObject().ActiveInHierarchy()) << "the figures show with the screen";
    EXPECT_TRUE(f.victory->win->IsPlaying());
    // The shader is overwritten by hand, and a single frame must bring the screen's own one back,
    // so setting it once at opening would not do.
    boy.GetRenderer()->material.shader = "Sprites/Default";
    f.engine.RunFrames(1);
    EXPECT_EQ(boy.GetRenderer()->material.shader, f.victory->shader);
    f.victory->GetObject().SetActive(false);
    EXPECT_FALSE(boy.GetObject().ActiveInHierarchy());
    EXPECT_FALSE(f.victory->win->IsPlaying()) << "hiding stops the jingle";
  }
}

// An old or edited save can hold a reward index the catalogue does not have.
TEST(UiSkinReward, ARewardIndexOutsideTheCatalogueShowsTheDefaultSkin) {
  const Data::SkinInfo& defaultSkin = Data::SkinData::Shared().skinInfos.front();
  for (int stored : {-3, 12, 400}) {
    SCOPED_TRACE(stored);
    ScreensFixture f;
    GameData::SetCurrentSkinReward(stored);
    f.ShowVictory();
    EXPECT_EQ(GameData::CurrentSkinReward(), 1) << "a win names the skin being earned";
    EXPECT_EQ(f.victory->skinReward->sprite, "skin_icon_1");
    // Lets the fill end at 20 percent, which is too little to open the popup by itself.
    f.RunSeconds(0.9f);

    // The win has replaced the bad index with 1, so it is stored again and the popup is switched
    // on by hand to make it read that value.
    GameData::SetCurrentSkinReward(stored);
    UiSkinReward& popup = *f.victory->uiSkinReward;
    popup.GetObject().SetActive(true);
    ASSERT_TRUE(PopupOpen(f));
    EXPECT_EQ(popup.skin->sprite, defaultSkin.s2);
    EXPECT_TRUE(popup.iconWatch->ActiveSelf()) << "only a skin of the catalogue is free";
    f.RunSeconds(0.5f);
    ASSERT_TRUE(ScreensFixture::Tap(popup.noTksButton));
    EXPECT_FALSE(PopupOpen(f));
    EXPECT_TRUE(f.victory->GetObject().ActiveSelf());
  }
}

// Every unowned skin was offered before and one reward is still unanswered: the last unowned
// skin passed stays the one shown, its bar fills on by a fifth and its popup opens again. A
// catalogue shorter than the twelve skins victories offer is searched only as far as it goes.
TEST(UiVictory, WithNoSkinLeftToEarnTheLastOneOfferedIsOfferedAgain) {
  struct Case {
    const char* name;
    std::size_t catalogue;
    bool lastOwned;
    int shown;
  };
  // The indices run from 0, so twelve skins end at 11. With 11 owned the search falls back to 10,
  // and a catalogue of three ends at 2.
  const Case cases[] = {{"twelve skins", 12, false, 11},
                        {"twelve skins, the last owned", 12, true, 10},
                        {"three skins", 3, false, 2}};
  std::filesystem::path file = std::filesystem::temp_directory_path() / "kavelo_few_skins.json";
  std::string error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(Data::SkinData::DefaultFile()));
    // Keeps the first c.catalogue entries; with twelve nothing is erased.
    doc["skinInfos"].erase(doc["skinInfos"].begin() + static_cast<std::ptrdiff_t>(c.catalogue),
                           doc["skinInfos"].end());
    std::ofstream(file) << doc.dump();
    // Loaded before the fixture is built, so the screens already see the shortened catalogue.
    ASSERT_TRUE(Data::SkinData::LoadShared(file, error)) << error;
    ScreensFixture f;
    int last = static_cast<int>(c.catalogue) - 1;
    // Offered before, from skin 1 on; the popup of the last one offered never answered.
    for (int skin = 1; skin <= last; ++skin) SetProgress(skin, 100);
    if (c.lastOwned) GameData::SetUnlockSkill(last);
    GameData::SetCurrentSkinReward(c.shown);
    f.ShowVictory();
    EXPECT_EQ(f.victory->CurrentSkin(), c.shown);
    EXPECT_TRUE(f.victory->skinProgress->ActiveSelf());
    EXPECT_FLOAT_EQ(Fill(f), 1);
    EXPECT_EQ(f.victory->skinReward->sprite, "skin_icon_" + std::to_string(c.shown));
    f.RunSeconds(1);
    // Progress is not capped: the stored 100 grows by 20 to 120, and reaching 100 or more opens
    // the popup.
    EXPECT_EQ(Progress(c.shown), 120);
    EXPECT_EQ(Progress(c.shown - 1), 100) << "only the skin shown fills";
    EXPECT_TRUE(PopupOpen(f));
    EXPECT_EQ(f.victory->uiSkinReward->skin->sprite,
              "skin_icon_" + std::to_string(c.shown) + "_on");
    EXPECT_EQ(GameData::CurrentSkinReward(), c.shown);
  }
  // The shared catalogue outlives the test, so the shipped one is put back for the tests that run
  // after it in the same process.
  ASSERT_TRUE(Data::SkinData::LoadShared(Data::SkinData::DefaultFile(), error)) << error;
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace UiPanel::Testing
