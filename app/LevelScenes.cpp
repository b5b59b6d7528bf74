#include "app/LevelScenes.h"

#include "activities/haldi/HaldiView.h"
#include "activities/spa/SpaView.h"
#include "screens/SceneRegistry.h"

namespace zumbara {

void registerLevelScenes() {
    // Each activity joins the table as its scene is built; the router leaves the loading screen on display
    // for a level without one.
    registerLevelScene(1, [] { return SpaView::createScene(); });
    registerLevelScene(6, [] { return HaldiView::createScene(); });
}

}  // namespace zumbara
