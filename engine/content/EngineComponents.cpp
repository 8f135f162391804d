/*
 * Fills the ComponentRegistry with the engine's own component types, pairing each C++ class with
 * the string that content files use for it. ObjectReader later passes the "component" string of a
 * description to ComponentRegistry::Create, so registration has to come before the first tree is
 * read. A type left out here, and registered nowhere else, makes the load fail with "unknown
 * component type".
 */
#include "engine/content/EngineComponents.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCover.h"
#include "engine/ui/EdgeAnchor.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TranslatedLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTween.h"

namespace engine {

// The strings are part of the content format, while the template arguments are ordinary C++ names.
// Renaming a class can leave its string alone, but changing a string makes existing files that use
// the old one fail to load. A new engine component needs its header included above and a line
// here. For example, {"component": "Label"} reaches the Label class through the string given in
// its line.
void EngineComponents::Register() {
  ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
  ComponentRegistry::Register<AudioSource>("AudioSource");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<CircleCollider>("CircleCollider");
  ComponentRegistry::Register<EdgeCollider>("EdgeCollider");
  ComponentRegistry::Register<PolygonCollider>("PolygonCollider");
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<GlobalLight2D>("GlobalLight2D");
  ComponentRegistry::Register<LineRenderer>("LineRenderer");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<ParticleEffect>("ParticleEffect");
  ComponentRegistry::Register<PointLight2D>("PointLight2D");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<CanvasCover>("CanvasCover");
  ComponentRegistry::Register<EdgeAnchor>("EdgeAnchor");
  ComponentRegistry::Register<Grid>("Grid");
  ComponentRegistry::Register<Label>("Label");
  ComponentRegistry::Register<Panel>("Panel");
  ComponentRegistry::Register<Toggle>("Toggle");
  ComponentRegistry::Register<TranslatedLabel>("TranslatedLabel");
  ComponentRegistry::Register<UiImage>("UiImage");
  ComponentRegistry::Register<UiRect>("UiRect");
  ComponentRegistry::Register<UiTween>("UiTween");
}

}  // namespace engine
