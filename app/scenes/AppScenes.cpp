#include "app/scenes/AppScenes.h"

#include "app/core/lifecycle/Dispatcher.h"

namespace trelvik {

namespace {

void BuildLoadingScene(engine::World& world) {
    // The dispatcher is kept across scene loads, so a reload finds the first one.
    world.CreateObject("Dispatcher")->AddComponent<Dispatcher>();
}

void BuildMainScene(engine::World&) {}

}  // namespace

void RegisterAppScenes(engine::World& world) {
    world.RegisterScene(kLoadingScene, BuildLoadingScene);
    world.RegisterScene(kMainScene, BuildMainScene);
}

}  // namespace trelvik
