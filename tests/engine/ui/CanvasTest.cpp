/*
 * Pins down the numbers behind canvas mapping, rectangles, draw order, panel clipping and fading,
 * and grid layout. The fixture supplies an engine and a 1080x1920 canvas; each test hangs objects
 * under that canvas, sets component fields directly and compares the results in canvas units.
 * Results are mostly read straight after a change with no frame run, so they have to be computed
 * on demand from the current hierarchy. Canvas y grows upwards from the centre, screen y downwards
 * from the top.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"

namespace engine {
namespace {

// The tolerance absorbs float rounding and shortened constants such as 3413.333. A failure is
// reported at a line in this helper, so table-driven callers add a SCOPED_TRACE to tell which case
// failed.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void ExpectRect(const CanvasRect& actual, const CanvasRect& expected) {
  EXPECT_NEAR(actual.xMin, expected.xMin, 1e-3f);
  EXPECT_NEAR(actual.yMin, expected.yMin, 1e-3f);
  EXPECT_NEAR(actual.xMax, expected.xMax, 1e-3f);
  EXPECT_NEAR(actual.yMax, expected.yMax, 1e-3f);
}

using CanvasSpace = UiFixture;

TEST_F(CanvasSpace, FitsTheTighterSideOfAnyWindow) {
  struct Case {
    const char* what;
    Vec2 screen;
    Vec2 canvasPoint;
    Vec2 screenPoint;
    Vec2 visible;
  };
  // The scale is the smaller of screen/canvas on the two axes. For 720x960 that is min(0.667, 0.5)
  // = 0.5, so 720 / 0.5 = 1440 units are visible across, and canvas (540, 960) lands at x = 360 +
  // 270 = 630, y = 480 - 480 = 0.
  const Case cases[] = {
      {"its own shape", {1080, 1920}, {0, 0}, {540, 960}, {1080, 1920}},
      {"its own shape, a corner", {1080, 1920}, {540, 960}, {1080, 0}, {1080, 1920}},
      {"a taller phone: the width fills, height is added",
       {540, 1200},
       {-540, -960},
       {0, 1080},
       {1080, 2400}},
      {"a tablet: the height fills, width is added",
       {720, 960},
       {540, 960},
       {630, 0},
       {1440, 1920}},
      {"a landscape window: the height fills",
       {1920, 1080},
       {100, 100},
       {1016.25f, 483.75f},
       {3413.333f, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.SetScreenSize(c.screen);
    ExpectNear(canvas->CanvasToScreen(c.canvasPoint), c.screenPoint);
    ExpectNear(canvas->ScreenToCanvas(c.screenPoint), c.canvasPoint);
    ExpectNear(canvas->VisibleSize(c.screen), c.visible);
    ExpectRect(canvas->VisibleRect(),
               {-c.visible.x / 2, -c.visible.y / 2, c.visible.x / 2, c.visible.y / 2});
  }
}

// With no engine there is no screen size to read, so the canvas's own resolution stands in for it
// and the origin maps to half of 800x600.
TEST(CanvasTemplate, MapsOntoItsOwnResolutionOutsideAnEngine) {
  auto root = Object::CreateTemplate("popup");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->virtualResolution = {800, 600};
  ExpectNear(canvas->CanvasToScreen({0, 0}), {400, 300});
}

TEST_F(CanvasSpace, RectFollowsPivotAndParentScale) {
  Object* group = engine.CreateObject("group", canvasObject);
  group->SetLocalPosition({100, 50});
  group->SetLocalScale({2, 2});
  Object* item = MakeRect("item", group, {10, 0}, {40, 20});
  auto* rect = item->GetComponent<UiRect>();
  // The item's origin is 100 + 2 * 10 = 120 across and 50 up, and its size doubles to 80x40. The
  // centred pivot spreads that evenly: x 80..160, y 30..70.
  ExpectRect(rect->RectInCanvas(), {80, 30, 160, 70});

  // Pivot (0, 1) puts the origin at the top-left corner, so the rect extends right and down from
  // (120, 50).
  rect->pivot = {0, 1};
  ExpectRect(rect->RectInCanvas(), {120, 10, 200, 50});

  SCOPED_TRACE("a mirrored rect stays well-formed");
  // A negative scale flips the rect to the left of its origin; min and max must be swapped back,
  // or the rect would count as empty.
  item->SetLocalScale({-1, 1});
  ExpectRect(rect->RectInCanvas(), {40, 10, 120, 50});

  Object* loose = engine.CreateObject("loose");
  EXPECT_TRUE(loose->AddComponent<UiRect>()->RectInCanvas().IsEmpty()) << "no canvas, no area";
}

TEST_F(CanvasSpace, DrawOrderIsSortingOrderThenHierarchy) {
  Object* a = engine.CreateObject("a", canvasObject);
  Object* a1 = engine.CreateObject("a1", a);
  Object* hidden = engine.CreateObject("hidden", canvasObject);
  hidden->SetActive(false);
  Object* b = engine.CreateObject("b", canvasObject);
  Object* nested = engine.CreateObject("nested", canvasObject);
  nested->AddComponent<Canvas>();
  // Parents come before their children and siblings keep creation order. An inactive object is
  // left out, and so is one with its own canvas, which draws separately.
  EXPECT_EQ(canvas->DrawList(), (std::vector<Object*>{canvasObject, a, a1, b}));

  Object* loadingObject = engine.CreateObject("loading");
  auto* loading = loadingObject->AddComponent<Canvas>();
  loading->sortingOrder = 100;
  Object* backObject = engine.CreateObject("back");
  auto* back = backObject->AddComponent<Canvas>();
  back->sortingOrder = -1;
  Canvas* nestedCanvas = nested->GetComponent<Canvas>();
  // The nested canvas ties with the fixture's at the default sorting order, so the hierarchy
  // decides between them.
  EXPECT_EQ(Canvas::ShownInDrawOrder(engine),
            (std::vector<Canvas*>{back, canvas, nestedCanvas, loading}));

  back->SetEnabled(false);
  loadingObject->SetActive(false);
  EXPECT_EQ(Canvas::ShownInDrawOrder(engine), (std::vector<Canvas*>{canvas, nestedCanvas}));
}

using PanelLayers = UiFixture;

TEST_F(PanelLayers, ClipRectIsTheIntersectionOfTheAncestorsClips) {
  Object* outer = engine.CreateObject("outer", canvasObject);
  auto* outerPanel = outer->AddComponent<Panel>();
  outerPanel->clipping = true;
  outerPanel->clipSize = {400, 300};
  Object* scroll = engine.CreateObject("scroll", outer);
  scroll->SetLocalPosition({100, 100});
  auto* innerPanel = scroll->AddComponent<Panel>();
  innerPanel->clipping = true;
  innerPanel->clipCentre = {50, 0};
  innerPanel->clipSize = {200, 200};
  Object* item = engine.CreateObject("item", scroll);
  item->SetLocalPosition({-500, 0});

  // A panel's own clip ignores its ancestors: centre 100 + 50 = 150, half-width 100, so x 50..250.
  // ClipRectOf intersects it with the outer -200..200 by -150..150, leaving x 50..200, y 0..150.
  // The item's own position plays no part.
  ExpectRect(*innerPanel->ClipRect(), {50, 0, 250, 200});
  ExpectRect(*Panel::ClipRectOf(*item), {50, 0, 200, 150});
  ExpectRect(*Panel::ClipRectOf(*outer), {-200, -150, 200, 150});

  innerPanel->clipCentre = {1000, 0};
  EXPECT_TRUE(Panel::ClipRectOf(*item)->IsEmpty()) << "disjoint clips leave nothing visible";

  // A disabled panel stops clipping while the outer one still applies. Once no panel clips, the
  // result is no value, which differs from the empty rect above.
  innerPanel->SetEnabled(false);
  ExpectRect(*Panel::ClipRectOf(*item), {-200, -150, 200, 150});
  outerPanel->clipping = false;
  EXPECT_FALSE(Panel::ClipRectOf(*item).has_value());
}

TEST_F(PanelLayers, ClipScalesWithThePanel) {
  Object* panelObject = engine.CreateObject("panel", canvasObject);
  panelObject->SetLocalPosition({10, 20});
  panelObject->SetLocalScale({0.5f, 2});
  auto* panel = panelObject->AddComponent<Panel>();
  panel->clipping = true;
  panel->clipCentre = {20, 10};
  panel->clipSize = {100, 100};
  // The clip centre scales too: x = 10 + 0.5 * 20 = 20 and y = 20 + 2 * 10 = 40, with half-sizes
  // 25 and 100.
  ExpectRect(*panel->ClipRect(), {-5, -60, 45, 140});
}

TEST_F(PanelLayers, AlphaMultipliesDownTheSubtree) {
  Object* hud = engine.CreateObject("hud", canvasObject);
  hud->AddComponent<Panel>()->SetAlpha(0.5f);
  Object* group = engine.CreateObject("group", hud);
  auto* groupPanel = group->AddComponent<Panel>();
  groupPanel->SetAlpha(0.4f);
  Object* icon = engine.CreateObject("icon", group);
  // 0.5 * 0.4; a disabled panel drops out of the product instead of hiding its subtree.
  EXPECT_FLOAT_EQ(Panel::AlphaOf(*icon), 0.2f);
  groupPanel->SetEnabled(false);
  EXPECT_FLOAT_EQ(Panel::AlphaOf(*icon), 0.5f);
  groupPanel->SetAlpha(7);
  EXPECT_FLOAT_EQ(groupPanel->Alpha(), 1) << "alpha is clamped";
}

using GridLayout = UiFixture;

TEST_F(GridLayout, RepositionFillsRowsWithActiveChildrenOnly) {
  Object* gridObject = engine.CreateObject("grid", canvasObject);
  auto* grid = gridObject->AddComponent<Grid>();
  grid->cellSize = {100, 80};
  grid->spacing = {10, 20};
  grid->columns = 3;
  std::vector<Object*> items;
  for (int i = 0; i < 6; ++i) items.push_back(engine.CreateObject("item", gridObject));
  items[1]->SetActive(false);
  items[4]->Destroy();  // still a child until the frame ends, as when a list is rebuilt
  grid->Reposition();

  // Skipped children leave no gap, so items 0, 2 and 3 fill the first row at a step of 100 + 10,
  // and item 5 starts the second row, 80 + 20 lower.
  ExpectNear(items[0]->LocalPosition(), {0, 0});
  ExpectNear(items[2]->LocalPosition(), {110, 0});
  ExpectNear(items[3]->LocalPosition(), {220, 0});
  ExpectNear(items[5]->LocalPosition(), {0, -100});
  // Spacing counts only between cells: 3 * 100 + 2 * 10 = 320 wide, 2 * 80 + 20 = 180 high.
  ExpectNear(grid->ContentSize(4), {320, 180});

  grid->columns = 0;
  grid->Reposition();
  SCOPED_TRACE("no column limit: one row");
  ExpectNear(items[5]->LocalPosition(), {330, 0});
  ExpectNear(grid->ContentSize(4), {430, 80});
  ExpectNear(grid->ContentSize(0), {0, 0});
}

TEST_F(GridLayout, RepositionsBeforeItsFirstFrame) {
  Object* gridObject = engine.CreateObject("grid", canvasObject);
  auto* grid = gridObject->AddComponent<Grid>();
  grid->columns = 1;
  engine.CreateObject("first", gridObject);
  Object* second = engine.CreateObject("second", gridObject);
  // Nothing calls Reposition here; the grid lays itself out within the first frame, using its
  // default cell size and spacing.
  engine.RunFrames(1);
  ExpectNear(second->LocalPosition(), {0, -100});
}

}  // namespace
}  // namespace engine
