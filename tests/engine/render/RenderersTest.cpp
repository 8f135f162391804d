/*
 * Exercises the render components one at a time on objects made in a fresh Engine: line editing
 * and placement, particle playback over simulated frames, light shapes and intensity limits. The
 * last test puts several renderers on a template and instantiates it to see which fields reach the
 * copy. No drawing takes place; the checks read component state and computed positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(LineRendererTest, EditsPointsAndIgnoresIndicesOutOfRange) {
  Engine engine;
  auto* line = engine.CreateObject("line")->AddComponent<LineRenderer>();
  line->AddPosition({1, 1});
  line->SetPositionCount(3);
  EXPECT_EQ(line->PositionCount(), 3);
  // Growing from one point to three repeats the last point, so both new entries are {1, 1}.
  ExpectNear(line->GetPosition(2), {1, 1});

  line->SetPosition(1, {2, 0});
  // With three points the valid indices are 0 to 2. Writes to 3 and -1 change nothing and do not
  // grow the line, and a read outside the range gives {0, 0}.
  line->SetPosition(3, {9, 9});
  line->SetPosition(-1, {9, 9});
  ExpectNear(line->GetPosition(1), {2, 0});
  ExpectNear(line->GetPosition(7), {0, 0});
  EXPECT_EQ(line->PositionCount(), 3);

  // A negative count is treated as zero.
  line->SetPositionCount(-2);
  EXPECT_EQ(line->PositionCount(), 0);
  line->AddPosition({0, 0});
  line->Clear();
  EXPECT_EQ(line->PositionCount(), 0);
}

TEST(LineRendererTest, LocalPointsFollowTheObject) {
  Engine engine;
  Object* object = engine.CreateObject("line");
  object->SetPosition({10, 0});
  object->SetLocalScale({2, 2});
  auto* line = object->AddComponent<LineRenderer>();
  line->points = {{1, 1}};
  ExpectNear(line->WorldPosition(0), {1, 1});
  line->useWorldSpace = false;
  // In local space the point is scaled and then moved: x = 10 + 2 * 1 = 12 and y = 0 + 2 * 1 = 2.
  // In world space the same point came back unchanged.
  ExpectNear(line->WorldPosition(0), {12, 2});
}

TEST(ParticleEffectTest, PlaysForItsDurationOfScaledTime) {
  Engine engine;
  auto* fx = engine.CreateObject("fx")->AddComponent<ParticleEffect>();
  fx->duration = 0.5f;
  fx->Play();
  EXPECT_TRUE(fx->IsPlaying());
  engine.RunFrames(15);
  // 15 frames make 0.25 s, so one frame advances the clock by 1/60 s.
  EXPECT_NEAR(fx->Elapsed(), 0.25f, 1e-4f);

  engine.GetTime().SetTimeScale(0);
  // Sixty frames would outlast the 0.5 s duration if the effect ran on unscaled time.
  engine.RunFrames(60);
  EXPECT_TRUE(fx->IsPlaying()) << "paused with the game";
  engine.GetTime().SetTimeScale(1);
  // 15 + 16 = 31 frames is about 0.517 s, one frame past the duration. Stopping at exactly 30
  // frames would leave the result to float rounding.
  engine.RunFrames(16);
  EXPECT_FALSE(fx->IsPlaying());

  // Playing again starts from zero elapsed time, while the play count keeps adding up.
  fx->Play();
  EXPECT_EQ(fx->PlayCount(), 2u);
  EXPECT_EQ(fx->Elapsed(), 0);
  fx->Stop();
  EXPECT_FALSE(fx->IsPlaying());
}

TEST(PointLightTest, LightsItsDiscOrItsCone) {
  Engine engine;
  Object* carrier = engine.CreateObject("carrier");
  auto* light = carrier->AddComponent<PointLight2D>();
  light->radius = 2;
  struct Case {
    float coneAngle;
    float carrierScaleX;
    Vec2 point;
    bool lit;
  };
  // A 90 degree cone reaches 45 degrees to either side of its axis, +x by default. {1, 0.9} lies
  // at about 42 degrees and is lit; {1, 1.1} lies at about 48 and is not, though its distance of
  // about 1.49 is within the radius of 2. A negative x scale mirrors the cone to -x. The light's
  // own position has no direction and still counts as lit.
  const Case cases[] = {
      {360, 1, {1.9f, 0}, true}, {360, 1, {-1.9f, 0}, true}, {360, 1, {2.1f, 0}, false},
      {90, 1, {1, 0.9f}, true},  {90, 1, {1, 1.1f}, false},  {90, 1, {-1, 0}, false},
      {90, -1, {-1, 0}, true},   {90, -1, {1, 0}, false},    {90, 1, {0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coneAngle << " scale " << c.carrierScaleX << " at "
                                    << c.point.x << "," << c.point.y);
    light->coneAngle = c.coneAngle;
    carrier->SetLocalScale({c.carrierScaleX, 1});
    EXPECT_EQ(light->Lights(c.point), c.lit);
  }

  SCOPED_TRACE("the cone turns with the object");
  carrier->SetLocalScale({1, 1});
  // A quarter turn takes the default axis +x to +y.
  carrier->SetLocalRotation(90);
  ExpectNear(light->WorldConeDirection(), {0, 1});
}

TEST(LightTest, GlobalIntensityStaysWithinZeroAndOne) {
  Engine engine;
  auto* light = engine.CreateObject("light")->AddComponent<GlobalLight2D>();
  light->SetIntensity(1.5f);
  EXPECT_EQ(light->intensity, 1);
  light->SetIntensity(-1);
  EXPECT_EQ(light->intensity, 0);
}

// Template copies go through Reflect and the copy constructors: authored fields must survive
// them, run-time state must not.
TEST(RendererCopyTest, CopiesAuthoredFieldsOnly) {
  Engine engine;
  auto tmpl = Object::CreateTemplate("template");
  auto* sprite = tmpl->AddComponent<SpriteRenderer>();
  sprite->sprite = "hand";
  sprite->color = {1, 0, 0, 0.5f};
  sprite->sortingOrder = 7;
  sprite->flipX = true;
  sprite->size = {2, 3};
  sprite->material.shader = "Dark";
  auto* line = tmpl->AddComponent<LineRenderer>();
  line->points = {{0, 0}, {1, 0}};
  line->width = 0.3f;
  line->endColor = {0, 0, 1, 1};
  auto* fx = tmpl->AddComponent<ParticleEffect>();
  fx->burstCount = 5;
  // Started on the template on purpose: without a playing source, the checks that the copy is
  // stopped with a play count of 0 would prove nothing.
  fx->Play();

  Object* copy = engine.Instantiate(*tmpl);
  auto* spriteCopy = copy->GetComponent<SpriteRenderer>();
  EXPECT_EQ(spriteCopy->sprite, "hand");
  EXPECT_EQ(spriteCopy->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(spriteCopy->sortingOrder, 7);
  EXPECT_TRUE(spriteCopy->flipX);
  ExpectNear(spriteCopy->size, {2, 3});
  EXPECT_EQ(spriteCopy->material.shader, "Dark");
  auto* lineCopy = copy->GetComponent<LineRenderer>();
  EXPECT_EQ(lineCopy->PositionCount(), 2);
  EXPECT_FLOAT_EQ(lineCopy->width, 0.3f);
  EXPECT_EQ(lineCopy->endColor, (Color{0, 0, 1, 1}));
  auto* fxCopy = copy->GetComponent<ParticleEffect>();
  EXPECT_EQ(fxCopy->burstCount, 5);
  EXPECT_FALSE(fxCopy->IsPlaying());
  EXPECT_EQ(fxCopy->PlayCount(), 0u);
}

}  // namespace
}  // namespace engine
