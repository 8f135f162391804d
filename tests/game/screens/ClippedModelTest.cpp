/*
 * Checks the clip values that a model inside a clipping panel hands to its material. The stage
 * builds canvas, panel, holder and model; a test changes the panel, calls Execute once to start
 * the feeding, and reads the material back. Later frames refresh the values without another call.
 */
#include "game/screens/ClippedModel.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/math/Vec4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"

namespace Item {
namespace {

// A model inside a panel on a canvas of 800 x 600 units, on a screen of the same size.
struct Stage {
  engine::Engine engine;
  engine::Panel* panel = nullptr;
  engine::MeshRenderer* renderer = nullptr;
  ClippedModel* clipped = nullptr;

  Stage() {
    engine.SetScreenSize({800, 600});
    engine::Object* canvas = engine.CreateObject("canvas");
    canvas->AddComponent<engine::Canvas>()->virtualResolution = {800, 600};
    engine::Object* scroll = engine.CreateObject("scroll", canvas);
    panel = scroll->AddComponent<engine::Panel>();
    panel->clipping = true;
    panel->clipSize = {400, 300};
    // The holder puts the panel two levels above the model, so it has to be found further up than
    // the direct parent.
    engine::Object* model = engine.CreateObject("model", engine.CreateObject("holder", scroll));
    renderer = model->AddComponent<engine::MeshRenderer>();
    clipped = model->AddComponent<ClippedModel>();
  }
  // Empty while the material has no such value, so a comparison with a number also fails when
  // nothing was written.
  [[nodiscard]] std::optional<float> Float(const char* name) const {
    return renderer->material.GetFloat(name);
  }
  [[nodiscard]] std::optional<engine::Vec4> Vector() const {
    return renderer->material.GetVector(ClippedModel::PANEL_OFFSET_AND_SHARPNESS);
  }
};

TEST(ClippedModel, FeedsThePanelsClipRectangleAsScreenFractions) {
  struct Case {
    const char* what;
    engine::Vec2 centre;
    engine::Vec2 softness;
    float tmp;
    // x and y are the clip rectangle's lower left corner as a fraction of the screen: centred,
    // (400 - 200) / 800 = 0.25; moved right by 100, 0.25 + 100 / 800 = 0.375. z and w are the
    // sharpness per axis: 400 / 40 = 10 with soft edges, 1000 where softness is zero.
    engine::Vec4 offsetAndSharpness;
  } cases[] = {
      {"centred, hard edges", {0, 0}, {0, 0}, 0, {0.25f, 0.25f, 1000, 1000}},
      {"tmp lifts the lower edge", {0, 0}, {0, 0}, 0.1f, {0.25f, 0.35f, 1000, 1000}},
      {"soft edges", {0, 0}, {40, 30}, 0, {0.25f, 0.25f, 10, 10}},
      {"moved right and up", {100, 150}, {0, 0}, 0, {0.375f, 0.5f, 1000, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    s.panel->clipCentre = c.centre;
    s.panel->clipSoftness = c.softness;
    s.clipped->tmp = c.tmp;
    // A whole frame passes with the component in place, showing that it writes nothing by itself
    // until Execute.
    s.engine.RunFrames(1);
    EXPECT_FALSE(s.Vector()) << "nothing before Execute";
    s.clipped->Execute();
    EXPECT_EQ(s.clipped->VirtualScreenWidth(), 800);
    EXPECT_EQ(s.clipped->VirtualScreenHeight(), 600);
    EXPECT_EQ(s.renderer->material.shader, ClippedModel::DEFAULT_SHADER);
    EXPECT_EQ(s.Float(ClippedModel::PANEL_SIZE_X), 0.5f);
    EXPECT_EQ(s.Float(ClippedModel::PANEL_SIZE_Y), 0.5f);
    std::optional<engine::Vec4> v = s.Vector();
    ASSERT_TRUE(v);
    EXPECT_FLOAT_EQ(v->x, c.offsetAndSharpness.x);
    EXPECT_FLOAT_EQ(v->y, c.offsetAndSharpness.y);
    EXPECT_FLOAT_EQ(v->z, c.offsetAndSharpness.z);
    EXPECT_FLOAT_EQ(v->w, c.offsetAndSharpness.w);
  }
}

TEST(ClippedModel, FollowsThePanelEveryFrameAndLeavesAnUnclippedOneAlone) {
  Stage s;
  s.clipped->Execute();
  s.panel->clipSize = {800, 150};
  s.engine.RunFrames(1);
  // 800 of 800 units wide and 150 of 600 high.
  EXPECT_EQ(s.Float(ClippedModel::PANEL_SIZE_X), 1.0f);
  EXPECT_EQ(s.Float(ClippedModel::PANEL_SIZE_Y), 0.25f);

  s.panel->clipping = false;
  s.panel->clipSize = {200, 150};
  s.renderer->material.shader = "Sprites/Default";
  s.engine.RunFrames(1);
  // The new width would have given 200 / 800 = 0.25; the old 1.0 shows that a panel with clipping
  // off is not read, while the shader is still put back each frame.
  EXPECT_EQ(s.Float(ClippedModel::PANEL_SIZE_X), 1.0f) << "untouched";
  EXPECT_EQ(s.renderer->material.shader, ClippedModel::DEFAULT_SHADER) << "the shader is kept";
}

}  // namespace
}  // namespace Item
