// The UI's pointer work per frame on a screen of the skin shop's size (a clipped grid of items,
// each a button with an icon and a label): a moving pointer re-tests the hover every frame, a
// resting one does not.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace {

using namespace engine;

void BuildShop(Engine& engine, int items) {
  Object* root = engine.CreateObject("canvas");
  root->AddComponent<Canvas>();
  Object* list = engine.CreateObject("list", root);
  auto* panel = list->AddComponent<Panel>();
  panel->clipping = true;
  panel->clipSize = {900, 1200};
  auto* grid = list->AddComponent<Grid>();
  grid->columns = 3;
  grid->cellSize = {280, 280};
  for (int i = 0; i < items; ++i) {
    Object* item = engine.CreateObject("item", list);
    item->AddComponent<UiRect>()->SetSize({260, 260});
    item->AddComponent<UiImage>()->SetSprite("btn_green");
    item->AddComponent<Button>();
    Object* icon = engine.CreateObject("icon", item);
    icon->AddComponent<UiImage>();
    Object* price = engine.CreateObject("price", item);
    price->AddComponent<Label>()->SetText("0/1");
  }
  grid->Reposition();
}

void BM_PointerMovingOverShop(benchmark::State& state) {
  Engine engine;
  BuildShop(engine, static_cast<int>(state.range(0)));
  Input& input = engine.GetInput();
  float x = 540;
  for (auto _ : state) {
    x = x == 540 ? 541 : 540;
    input.QueuePointer(Input::PointerEvent::Move, {x, 960});
    input.BeginFrame();
    benchmark::DoNotOptimize(engine.Ui().HandlePointer());
  }
  state.SetLabel(std::to_string(state.range(0) * 3) + " UI objects");
}
BENCHMARK(BM_PointerMovingOverShop)->Arg(12)->Arg(60);

void BM_PointerRestingOverShop(benchmark::State& state) {
  Engine engine;
  BuildShop(engine, static_cast<int>(state.range(0)));
  engine.GetInput().QueuePointer(Input::PointerEvent::Move, {540, 960});
  engine.RunFrames(1);
  for (auto _ : state) benchmark::DoNotOptimize(engine.Ui().HandlePointer());
  state.SetLabel(std::to_string(state.range(0) * 3) + " UI objects");
}
BENCHMARK(BM_PointerRestingOverShop)->Arg(60);

}  // namespace
