/*
 * Creates the objects that outlive the single scenes and connects them to each other. Build
 * applies the start-up settings, then makes the loading screen, the sound content, the services
 * and last the level catalogue. That order carries weight: the launch ad hooks and the maze start
 * both write into the Loading instance, so the loading screen has to exist before them. Components
 * that need their fields at start are added to an inactive object, filled in and then activated.
 */
#include "game/scenes/FirstSceneBuilder.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTween.h"
#include "game/core/LoadingCamera.h"
#include "game/core/RootManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Loading.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/UiFactory.h"
#include "game/services/AdsManager.h"
#include "game/services/AttributionManager.h"
#include "game/services/HandleAnalytics.h"
#include "game/services/NotificationManager.h"
#include "game/sound/SoundContent.h"

namespace Scenes {

namespace {
constexpr int LOADING_CANVAS_ORDER = 1000;
constexpr int ADS_CANVAS_ORDER = 900;
constexpr engine::Color SKY{0.36f, 0.72f, 0.98f, 1};
constexpr engine::Color SUN{1.0f, 0.82f, 0.25f, 1};
constexpr engine::Color NIGHT{0.05f, 0.06f, 0.12f, 1};
}  // namespace

void FirstSceneBuilder::Build(engine::Engine& engine, const Inputs& inputs) {
  auto* root = engine.CreateObject(PluginManager::RootManager::TYPE_NAME)
                   ->AddComponent<PluginManager::RootManager>();
  root->Apply(inputs.settings);

  // Must stay ahead of BuildServices and the startInMaze branch, which both dereference
  // Loading::Instance() without a null check.
  BuildLoadingScreen(engine);
  SoundManager::SoundContent::Build(engine);
  BuildServices(engine, inputs);

  // Authored fields are in place before the catalogue is created (and starts loading), as
  // with any object of a scene: it is built inactive and then shown.
  engine::Object* catalogueObject = engine.CreateObject(Controller::LevelManager::TYPE_NAME);
  catalogueObject->SetActive(false);
  auto* catalogue = catalogueObject->AddComponent<Controller::LevelManager>();
  catalogue->levelList = inputs.kaveloLevels;
  catalogue->levelMazeList = inputs.mazeLevels;
  // The catalogue's mode and the scene opened after the launch change together, so that the maze
  // scene finds the catalogue in maze mode. Without the flag both keep their defaults.
  if (inputs.startInMaze) {
    catalogue->modeType = Controller::ModeType::Labyro;
    Controller::Loading::Instance()->launchScene = MAZE_SCENE;
  }
  catalogueObject->SetActive(true);
}

// Needs the loading screen to be built already, because ConnectLaunchAd stores its callbacks
// there.
void FirstSceneBuilder::BuildServices(engine::Engine& engine, const Inputs& inputs) {
  engine.CreateObject("HandleAnalytics")->AddComponent<PluginManager::HandleAnalytics>();

  // The rewarded video's wait: a veil with a spinner-like star and a close button.
  engine::Object* overlayCanvas = UiFactory::Canvas(engine, "AdsCanvas", ADS_CANVAS_ORDER);
  // AdsManager keeps references to the veil and its close button, so their canvas has to last
  // beyond the scene it was built in.
  overlayCanvas->MarkSurvivor();
  engine::Panel* overlay = UiFactory::Panel(*overlayCanvas, "loadingAds", 1, true);
  engine::Object& veil = overlay->GetObject();
  UiFactory::Veil(veil, "veil", {0.05f, 0.06f, 0.12f, 0.75f}, "panel");
  UiFactory::Image(veil, "spinner", "star", {0, 80}, {220, 220}, SUN);
  UiFactory::Text(veil, "message", "Loading video...", {0, -120}, {900, 100}, 64);
  engine::Button* close =
      UiFactory::Button(veil, "btn_X_ads", "btn_red", {400, 780}, {130, 130}, {}, "X");
  UiFactory::Anchor(close->GetObject(), UiFactory::TOP_RIGHT, {-140, -180});
  // Hidden only once its children are in place; from here on the ad manager holds the veil through
  // _loadingAds.
  veil.SetActive(false);

  engine::Object* adsObject = engine.CreateObject("AdsManager");
  // Inactive for the same reason as the catalogue: the veil, the close button and both ad settings
  // are assigned before the object is switched on.
  adsObject->SetActive(false);
  auto* ads = adsObject->AddComponent<AdsManager>();
  ads->_loadingAds = engine::Ref<engine::Object>(&veil);
  ads->btn_X_ads = engine::Ref<engine::Button>(close);
  ads->sdkKeyIS = inputs.ads.sdkKeyIS;
  ads->AD_UNIT_APPOPEN = inputs.ads.AD_UNIT_APPOPEN;
  adsObject->SetActive(true);
  ConnectLaunchAd();

  engine.CreateObject("AttributionManager")->AddComponent<AttributionManager>()->appToken =
      inputs.attributionAppToken;

  engine::Object* notificationsObject = engine.CreateObject("NotificationManager");
  // The notification data is assigned while the object is inactive, and the object is marked as a
  // survivor before it is switched on.
  notificationsObject->SetActive(false);
  notificationsObject->AddComponent<Controller::NotificationManager>()->notificationData =
      inputs.notifications;
  notificationsObject->MarkSurvivor();
  notificationsObject->SetActive(true);
}

// The loading screen asks the ad manager of the moment, so it needs no reference to keep.
void FirstSceneBuilder::ConnectLaunchAd() {
  Controller::Loading* loading = Controller::Loading::Instance();
  // The lambdas capture nothing and look the manager up on each call. With no manager, this one
  // answers that no ad is available and the next one does nothing.
  loading->appOpenAd.isAdAvailable = [] {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsAdAvailable();
  };
  loading->appOpenAd.showAdIfAvailable = [] {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdIfAvailable();
  };
}

// The camera and the canvas sit on one object, with the loading picture and the fade cover as two
// separate children. The Loading component lives on an object of its own and reaches them through
// references.
void FirstSceneBuilder::BuildLoadingScreen(engine::Engine& engine) {
  engine::Object* cameraObject =
      UiFactory::Canvas(engine, LoadingCamera::TYPE_NAME, LOADING_CANVAS_ORDER);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->depth = 100;
  camera->backgroundColor = SKY;
  cameraObject->AddComponent<LoadingCamera>();

  engine::Object* loadingGo = engine.CreateObject("loadingGo", cameraObject);
  // The same colour as the camera's background, so no edge shows where the two meet.
  UiFactory::Veil(*loadingGo, "background", SKY, "panel");
  UiFactory::Image(*loadingGo, "sun", "star", {0, 420}, {420, 420}, SUN);
  UiFactory::Text(*loadingGo, "title", "KAVELO", {0, 380}, {1000, 220}, 170);
  UiFactory::Text(*loadingGo, "subtitle", "draw the way to love", {0, 200}, {1000, 90}, 58);
  // The fill shares this image's centre and is smaller: 820 x 70 against 800 x 54 leaves a rim of
  // 10 units at the sides and 8 above and below.
  UiFactory::Image(*loadingGo, "barBackground", "loading_bar_bg", {0, -560}, {820, 70});
  engine::UiImage* fill =
      UiFactory::Image(*loadingGo, "loadingFill", "loading_bar_fill", {0, -560}, {800, 54});
  // Matches the tween's fromValue, so the bar is already empty before the tween first runs.
  fill->fillAmount = 0;
  auto* switchTween = fill->GetObject().AddComponent<engine::UiTween>();
  switchTween->kind = engine::UiTween::Kind::Fill;
  switchTween->fromValue = 0;
  switchTween->toValue = 1;
  switchTween->duration = 1.25f;
  engine::Label* percent = UiFactory::Text(*loadingGo, "percent", "00%", {0, -660}, {400, 90}, 64);

  // A child of the camera object and not of loadingGo, so the cover can still be shown while
  // loadingGo is switched off.
  engine::Panel* fadePanel = UiFactory::Panel(*cameraObject, "fade", 0, true);
  UiFactory::Veil(fadePanel->GetObject(), "fadeCover", NIGHT, "panel");
  auto* fade = fadePanel->GetObject().AddComponent<engine::UiTween>();
  fade->kind = engine::UiTween::Kind::Alpha;
  fade->fromValue = 0;
  fade->toValue = 1;
  fade->duration = 0.5f;

  auto* loading =
      engine.CreateObject(Controller::Loading::TYPE_NAME)->AddComponent<Controller::Loading>();
  // camGo is the parent of both loadingGo and the fade panel: switching it off hides them too,
  // while switching off loadingGo leaves the camera and the fade active.
  loading->loadingGo = engine::Ref<engine::Object>(loadingGo);
  loading->camGo = engine::Ref<engine::Object>(cameraObject);
  loading->loadingFill = engine::Ref<engine::UiImage>(fill);
  loading->percent = engine::Ref<engine::Label>(percent);
  loading->tween = engine::Ref<engine::UiTween>(switchTween);
  loading->fade = engine::Ref<engine::UiTween>(fade);
}

}  // namespace Scenes
