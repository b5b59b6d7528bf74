#include "app/LevelScenes.h"

#include "activities/dressup/BoyDressup.h"
#include "activities/dressup/CardWriting.h"
#include "activities/dressup/GirlDressup.h"
#include "activities/dressup/MandapDecoration.h"
#include "activities/hairstyle/HairStyleSelection.h"
#include "activities/makeup/MakeupView.h"
#include "activities/mehndi/MahendiMacking.h"
#include "activities/spa/SpaView.h"
#include "screens/SceneRegistry.h"

namespace zumbara {

void registerLevelScenes() {
    // Each activity joins the table as its scene is built; the router leaves the loading screen on display
    // for a level without one.
    registerLevelScene(1, [] { return SpaView::createScene(); });
    registerLevelScene(7, [] { return CardWriting::createScene(); });
    registerLevelScene(8, [] { return MandapDecoration::createScene(); });
    registerLevelScene(5, [] { return HairStyleSelection::createScene(); });
    registerLevelScene(9, [] { return GirlDressup::createScene(); });
    registerLevelScene(10, [] { return BoyDressup::createScene(); });
    registerLevelScene(2, [] { return MakeupView::createScene(); });
    registerLevelScene(3, [] { return MahendiMacking::createScene(); });  // the hand
    registerLevelScene(4, [] { return MahendiMacking::createScene(); });  // the leg
}

}  // namespace zumbara
