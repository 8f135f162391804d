/*
 * Checks that quick component lookups agree with the state of the scene after it changes. The
 * first test alternates lookups and changes on one object, so that an answer remembered too long
 * would show. The parameterized test builds one fixed scene, applies a change from a table, and
 * compares the engine's camera and canvas lists, and its choice of main camera, with the result of
 * a plain search by type. The last test covers searches down a tree with a deactivated object in
 * the middle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

class Marker : public ComponentOf<Marker> {};
// Naming Camera as the base is what lets a lookup for Camera find this type.
class DerivedCamera : public ComponentOf<DerivedCamera, Camera> {};

TEST(ComponentLookup, RemembersNothingStaleWhenComponentsComeAndGo) {
  Engine engine;
  Object* object = engine.CreateObject("o");
  // This lookup must come before the first AddComponent: it produces the miss that a later lookup
  // must not repeat.
  EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
  auto* first = object->AddComponent<Marker>();
  EXPECT_EQ(object->GetComponent<Marker>(), first) << "a miss is forgotten once one is attached";
  object->AddComponent<Marker>();
  EXPECT_EQ(object->GetComponent<Marker>(), first) << "the first of several";
  auto* camera = object->AddComponent<DerivedCamera>();
  EXPECT_EQ(object->GetComponent<Camera>(), camera) << "found through its base type";
  // Component is the base of them all, so the answer is simply the component attached first.
  EXPECT_EQ(object->GetComponent<Component>(), first);

  Object* copy = engine.Instantiate(*object);
  EXPECT_NE(copy->GetComponent<Marker>(), first);
  // The copy keeps the order of attachment, so its marker is at the front, as in the original.
  EXPECT_EQ(copy->GetComponent<Marker>(), copy->Components().front().get());

  // The shared pointer keeps the object's memory valid past its destruction. Without it the last
  // lookup would read freed memory; with it, the lookup shows that destruction, not the release of
  // memory, removes the components. The frame is needed because Destroy takes effect at the
  // frame's end.
  std::shared_ptr<Object> kept = object->SharedBase();
  object->Destroy();
  engine.RunFrames(1);
  EXPECT_EQ(kept->GetComponent<Marker>(), nullptr) << "a destroyed object's components read absent";
}

// Cameras and canvases are tracked as they enter the world; whatever the scene goes through,
// finding them must give what walking the scene gives.
// What a change keeps alive past its own end, as game code may hold on to what it was given.
using Held = std::vector<std::shared_ptr<void>>;

struct SceneChange {
  std::string what;
  std::function<void(Engine&, Held&)> apply;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SceneChange. It makes a failure show the description of the case.
void PrintTo(const SceneChange& change, std::ostream* out) {
  *out << change.what;
}

class TrackedLookup : public testing::TestWithParam<SceneChange> {};

Object* Find(Engine& engine, const char* name) {
  return engine.FindObject(name);
}

// The names looked up here ("world", "eye", "ui", "inner") belong to the scene built in the test
// body; renaming an object there makes Find miss it here. The first case changes nothing and
// checks the scene as it stands.
const SceneChange SCENE_CHANGES[] = {
    {"as built", [](Engine&, Held&) {}},
    {"a later root with an untagged camera",
     [](Engine& e, Held&) { e.CreateObject("late")->AddComponent<Camera>(); }},
    {"the main camera's root deactivated",
     [](Engine& e, Held&) { Find(e, "world")->SetActive(false); }},
    {"the main camera disabled",
     [](Engine& e, Held&) { Find(e, "eye")->GetComponent<Camera>()->SetEnabled(false); }},
    {"the main camera moved under another root",
     [](Engine& e, Held&) { Find(e, "eye")->SetParent(Find(e, "ui")); }},
    {"the main camera made a root of its own",
     [](Engine& e, Held&) { Find(e, "eye")->SetParent(nullptr); }},
    {"a copy of the world instantiated",
     [](Engine& e, Held&) { e.Instantiate(*Find(e, "world"), Find(e, "ui")); }},
    {"a template with a camera and a canvas instantiated",
     [](Engine& e, Held&) {
       // The template is released when this lambda returns, so the copy has to stand without it.
       // It also brings a second camera with the main tag.
       std::shared_ptr<Object> prefab = Object::CreateTemplate("prefab");
       prefab->AddComponent<Canvas>();
       prefab->AddComponent<DerivedCamera>()->GetObject().SetTag(Camera::MAIN_TAG);
       e.Instantiate(*prefab);
     }},
    {"the main camera destroyed, its object still held",
     [](Engine& e, Held& held) {
       // Something destroyed but still held has valid memory, so a lookup that went by lifetime
       // alone would go on finding it.
       held.push_back(Find(e, "eye")->SharedBase());
       Find(e, "eye")->Destroy();
       e.RunFrames(1);
     }},
    {"the main camera destroyed, the camera itself still held",
     [](Engine& e, Held& held) {
       // Here the component is held and not its object, so the two can end their lives at
       // different times.
       held.push_back(Find(e, "eye")->GetComponent<Camera>()->SharedBase());
       Find(e, "eye")->Destroy();
       e.RunFrames(1);
     }},
    {"the canvas root destroyed",
     [](Engine& e, Held&) {
       Find(e, "ui")->Destroy();
       e.RunFrames(1);
     }},
    {"a canvas added to an inner object",
     [](Engine& e, Held&) { Find(e, "inner")->AddComponent<Canvas>(); }},
    {"a camera added to the canvas root, after its canvas and before its child's camera",
     [](Engine& e, Held&) { Find(e, "ui")->AddComponent<Camera>(); }},
    {"a second camera added to the main camera's object",
     [](Engine& e, Held&) { Find(e, "eye")->AddComponent<Camera>(); }},
};

TEST_P(TrackedLookup, AgreesWithWalkingTheScene) {
  // Declared before the engine and so destroyed after it: what a change holds on to outlasts the
  // engine too.
  Held held;
  Engine engine;
  Object* world = engine.CreateObject("world");
  Object* eye = engine.CreateObject("eye", world);
  eye->AddComponent<Camera>();
  Object* ui = engine.CreateObject("ui");
  ui->AddComponent<Canvas>();
  Object* inner = engine.CreateObject("inner", ui);
  inner->AddComponent<Camera>();
  engine.CreateObject("overlay", inner)->AddComponent<Canvas>();
  // Tagged after its camera was attached, so the choice of main camera cannot rest on the tag at
  // the time of attachment.
  eye->SetTag(Camera::MAIN_TAG);
  engine.RunFrames(1);

  GetParam().apply(engine, held);

  // Order counts as well as membership, which is why some cases put a camera between existing
  // ones.
  EXPECT_EQ(engine.FindCameras(), engine.FindComponents<Camera>());
  EXPECT_EQ(engine.FindCanvases(), engine.FindComponents<Canvas>());
  // The expected choice: the first active camera with the main tag, else the first active camera,
  // else null. As built, that is the one on "eye"; once that one is disabled no tagged camera is
  // left, and the one on "inner" is expected.
  Camera* main = nullptr;
  for (Camera* camera : engine.FindComponents<Camera>()) {
    if (!camera->IsActiveAndEnabled()) continue;
    if (camera->GetObject().CompareTag(Camera::MAIN_TAG)) {
      main = camera;
      break;
    }
    if (!main) main = camera;
  }
  EXPECT_EQ(Camera::Main(engine), main);
}

// Test names may not hold spaces or commas, so the description goes through CaseName first.
// Descriptions have to stay distinct enough to give distinct names.
INSTANTIATE_TEST_SUITE_P(Cases, TrackedLookup, testing::ValuesIn(SCENE_CHANGES),
                         [](const testing::TestParamInfo<SceneChange>& info) {
                           return CaseName(info.param.what);
                         });

TEST(ComponentLookup, InChildrenSkipsWhatAnInactiveAncestorHides) {
  Engine engine;
  Object* root = engine.CreateObject("root");
  Object* middle = engine.CreateObject("middle", root);
  Object* leaf = engine.CreateObject("leaf", middle);
  auto* deep = leaf->AddComponent<Marker>();
  // The leaf itself stays switched on; it is the object between it and the root that hides it.
  middle->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_TRUE(root->GetComponentsInChildren<Marker>().empty());
  EXPECT_EQ(leaf->GetComponentInChildren<Marker>(), nullptr) << "hidden from above";
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), deep);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), std::vector<Marker*>{deep});
  // The same search that found nothing above must now succeed, with no frame run in between.
  middle->SetActive(true);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), deep);
}

}  // namespace
}  // namespace engine
