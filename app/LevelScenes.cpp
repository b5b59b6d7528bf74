#include "app/LevelScenes.h"

#include "activities/mehndi/MahendiMacking.h"
#include "activities/spa/SpaView.h"
#include "screens/SceneRegistry.h"

namespace zumbara {

void registerLevelScenes() {
    // Each activity joins the table as its scene is built; the router leaves the loading screen on display
    // for a level without one.
    registerLevelScene(1, [] { return SpaView::createScene(); });
    registerLevelScene(3, [] { return MahendiMacking::createScene(); });  // the hand
    registerLevelScene(4, [] { return MahendiMacking::createScene(); });  // the leg
}

}  // namespace zumbara
