/*
 * Opens the skin shop from the home scene, taps its items and compares what each one shows with a
 * look worked out from the shared catalogue. Shop does the opening and waits until the items are
 * built; LookOf then reduces an item to four strings, and Worn, Owned and Locked give the strings
 * expected for each state. Stored values are read back through GameData and ItemSkin::VideoCount,
 * so a test checks both what the player sees and what is saved. The expected looks depend on the
 * catalogue in use, and tests pick skins by price instead of naming an index.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/storage/SqliteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/util/TempDirectory.h"
#include "game/data/SkinData.h"
#include "game/screens/ItemSkin.h"
#include "game/screens/UiSkin.h"
#include "tests/game/screens/UIHomeFixture.h"

namespace UiPanel::Testing {
namespace {

using Data::GameData;
using Item::ItemSkin;

// What an item shows; the label is the one shown ("" when none is).
struct Look {
  std::string button;
  std::string background;
  std::string icon;
  std::string label;

  bool operator==(const Look&) const = default;
};

// Found by googletest when a comparison fails, so the message shows the four parts in readable
// form.
std::ostream& operator<<(std::ostream& out, const Look& look) {
  return out << look.button << " / " << look.background << " / " << look.icon << " / "
             << look.label;
}

// A missing label counts as not shown. Only the label's own active flag is asked, not that of its
// parents.
bool Shown(const engine::Ref<engine::Label>& label) {
  return label && label->GetObject().ActiveSelf();
}

// The labels are asked in the order using, use, price, and the first one active decides the text.
Look LookOf(const ItemSkin& item) {
  std::string label = Shown(item.usingText)   ? "using"
                      : Shown(item.useText)   ? "use"
                      : Shown(item.priceText) ? item.priceText->Text()
                                              : "";
  return {item.button->normalSprite, item.thisImage->sprite, item.skinImage->sprite, label};
}

// The catalogue holds two icons per skin: s2 for the worn state, s1 otherwise. An index outside
// the catalogue, a negative one included, makes at() throw.
std::string Icon(int skin, bool worn) {
  const Data::SkinInfo& info =
      Data::SkinData::Shared().skinInfos.at(static_cast<std::size_t>(skin));
  return worn ? info.s2 : info.s1;
}

Look Worn(int skin) {
  return {"ribbon_blue", "layout_skin2", Icon(skin, true), "using"};
}
Look Owned(int skin) {
  return {"btn_yellow", "layout_skin", Icon(skin, false), "use"};
}
// A locked item's label: the videos watched toward the skin over its price.
Look Locked(int skin, int watched) {
  // For a skin of price 3 after one video the label reads "1/3".
  int price = Data::SkinData::Shared().skinInfos.at(static_cast<std::size_t>(skin)).price;
  return {"btn_green", "layout_skin", Icon(skin, false),
          std::to_string(watched) + "/" + std::to_string(price)};
}

// The first skin of the catalogue with this price, past skin 1 (which the victory screen may
// grant for free).
int SkinPriced(int price) {
  const std::vector<Data::SkinInfo>& skins = Data::SkinData::Shared().skinInfos;
  for (std::size_t i = 2; i < skins.size(); ++i) {
    if (skins[i].price == price) return static_cast<int>(i);
  }
  ADD_FAILURE() << "no skin of price " << price;
  return 0;
}

// The home scene with its shop opened and built.
struct Shop {
  UIHomeFixture home;
  UiSkin* shop = nullptr;

  explicit Shop(std::unique_ptr<engine::KeyValueStore> store = nullptr,
                const std::function<void()>& beforeOpen = {})
      : home(std::move(store)) {
    // Runs once the fixture exists but before the home scene opens, so values it stores are
    // already there when the screens are built.
    if (beforeOpen) beforeOpen();
    home.Open();
    // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(home.Tap("skinButton"));
    // The items are built only after the setup delay; the extra 0.05 s carries the clock past it.
    home.RunSeconds(UiSkin::SETUP_DELAY + 0.05f);
    shop = UiSkin::Instance();
  }
  [[nodiscard]] ItemSkin& Item(int skin) const {
    return *shop->Items().at(static_cast<std::size_t>(skin));
  }
  bool TapItem(int skin) {
    bool clicked = Item(skin).button->Click();
    // The click's outcome is checked by callers after this frame, not directly after the press.
    home.engine.RunFrames(1);
    return clicked;
  }
};

TEST(UiSkin, FreshInstallShowsEveryCatalogueSkinInOrder) {
  Shop s;
  const std::size_t skins = Data::SkinData::Shared().skinInfos.size();
  ASSERT_EQ(skins, 12u);
  // Asserted, since the loop below indexes every item up to this size.
  ASSERT_EQ(s.shop->Items().size(), skins);
  EXPECT_EQ(LookOf(s.Item(0)), Worn(0));
  for (int i = 1; i < static_cast<int>(skins); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.Item(i).skinId, i);
    EXPECT_EQ(LookOf(s.Item(i)), Locked(i, 0));
  }
  ASSERT_TRUE(s.home.Tap("backButton"));
  ASSERT_TRUE(s.home.Tap("skinButton"));
  // Leaves time for a second setup to run; a rebuild that added items would change the count.
  s.home.RunSeconds(1);
  EXPECT_EQ(s.shop->Items().size(), skins) << "opened again, the shop is not rebuilt";
}

TEST(UiSkin, UnlockingByVideosAndWearing) {
  Shop s;
  int cheap = SkinPriced(1);
  int dear = SkinPriced(2);

  ASSERT_TRUE(s.TapItem(cheap));
  EXPECT_EQ(ItemSkin::VideoCount(cheap), 1);
  EXPECT_TRUE(GameData::GetUnlockSkin(cheap));
  EXPECT_TRUE(GameData::GetSkinIgnored(cheap)) << "no longer offered by the victory screen";
  EXPECT_EQ(GameData::CurrentSkin(), 0) << "not worn until tapped again";
  EXPECT_EQ(LookOf(s.Item(cheap)), Owned(cheap));
  EXPECT_EQ(s.home.analytics->EventNames().back(),
            "VIDEO_REWARD_KAVELO_UNLOCK_SKIN_" + std::to_string(cheap));

  // The second tap finds the skin owned and puts it on, which turns skin 0 from worn to owned.
  ASSERT_TRUE(s.TapItem(cheap));
  EXPECT_EQ(GameData::CurrentSkin(), cheap);
  EXPECT_EQ(LookOf(s.Item(cheap)), Worn(cheap));
  EXPECT_EQ(LookOf(s.Item(0)), Owned(0));

  // At price 2 the first video only moves the label to "1/2"; the second reaches the price and
  // unlocks the skin.
  ASSERT_TRUE(s.TapItem(dear));
  EXPECT_EQ(ItemSkin::VideoCount(dear), 1);
  EXPECT_FALSE(GameData::GetUnlockSkin(dear));
  EXPECT_EQ(LookOf(s.Item(dear)), Locked(dear, 1)) << "refreshed after every video";
  ASSERT_TRUE(s.TapItem(dear));
  EXPECT_TRUE(GameData::GetUnlockSkin(dear));
  EXPECT_EQ(LookOf(s.Item(dear)), Owned(dear));
}

TEST(UiSkin, AVideoCountSurvivesQuittingBetweenVideos) {
  // Declared before both shops, so the directory outlives the stores opened in it.
  TempDirectory data;
  int dearest = SkinPriced(3);
  {
    // The inner scope destroys the first shop before the second opens the same directory, so the
    // count can only come from what was stored.
    Shop s(engine::SqliteStore::OpenInDirectory(data.Path()));
    ASSERT_TRUE(s.TapItem(dearest));
    EXPECT_EQ(LookOf(s.Item(dearest)), Locked(dearest, 1));
  }
  Shop s(engine::SqliteStore::OpenInDirectory(data.Path()));
  EXPECT_EQ(LookOf(s.Item(dearest)), Locked(dearest, 1)) << "locked after a relaunch";
  // Counting goes on from the stored 1: this tap gives 2/3, the next one reaches 3 and unlocks.
  ASSERT_TRUE(s.TapItem(dearest));
  EXPECT_EQ(LookOf(s.Item(dearest)), Locked(dearest, 2));
  ASSERT_TRUE(s.TapItem(dearest));
  EXPECT_TRUE(GameData::GetUnlockSkin(dearest));
  EXPECT_EQ(LookOf(s.Item(dearest)), Owned(dearest));
}

TEST(UiSkin, AVideoNotWatchedChangesNothingButIsLogged) {
  Shop s;
  s.home.engine.Identity().SetNetworkReachable(false);
  // With the network gone and test ads off, no video can be watched; the 6 s below leave time for
  // a late reward to show up.
  s.home.root->isTestAD = false;
  int cheap = SkinPriced(1);
  ASSERT_TRUE(s.TapItem(cheap));
  s.home.RunSeconds(6);
  EXPECT_EQ(ItemSkin::VideoCount(cheap), 0);
  EXPECT_FALSE(GameData::GetUnlockSkin(cheap));
  EXPECT_EQ(LookOf(s.Item(cheap)), Locked(cheap, 0));
  EXPECT_EQ(s.home.analytics->EventNames().back(),
            "VIDEO_REWARD_KAVELO_UNLOCK_SKIN_" + std::to_string(cheap));
}

TEST(UiSkin, AWornSkinOutsideTheCatalogueShowsTheDefaultSkin) {
  // The values lie just below the catalogue, just past its last index 11, and far beyond it.
  for (int stored : {-1, 12, 400}) {
    SCOPED_TRACE(stored);
    Shop s(nullptr, [stored] { GameData::SetCurrentSkin(stored); });
    ASSERT_EQ(s.shop->Items().size(), 12u);
    EXPECT_EQ(LookOf(s.Item(0)), Worn(0));
    // The last item is checked too, to show that the shop was built to its end.
    EXPECT_EQ(LookOf(s.Item(11)), Locked(11, 0));
  }
}

}  // namespace
}  // namespace UiPanel::Testing
