#include "app/LevelScenes.h"

#include "activities/dressup/CardWriting.h"
#include "activities/dressup/Dressup.h"
#include "activities/dressup/MandapDecoration.h"
#include "activities/hairstyle/HairStyleSelection.h"
#include "activities/haldi/HaldiView.h"
#include "activities/makeup/MakeupView.h"
#include "activities/mehndi/MahendiMacking.h"
#include "activities/spa/SpaView.h"
#include "screens/SceneRegistry.h"

namespace zumbara {

void registerLevelScenes() {
    // Level number -> the first scene of its activity; levels 3 and 4 share the mehndi scenes (the registry
    // sets isHandMendi).
    registerLevelScene(1, [] { return SpaView::createScene(); });
    registerLevelScene(2, [] { return MakeupView::createScene(); });
    registerLevelScene(3, [] { return MahendiMacking::createScene(); });  // the hand
    registerLevelScene(4, [] { return MahendiMacking::createScene(); });  // the leg
    registerLevelScene(5, [] { return HairStyleSelection::createScene(); });
    registerLevelScene(6, [] { return HaldiView::createScene(); });
    registerLevelScene(7, [] { return CardWriting::createScene(); });
    registerLevelScene(8, [] { return MandapDecoration::createScene(); });
    registerLevelScene(9, [] { return GirlDressup::createScene(); });
    registerLevelScene(10, [] { return BoyDressup::createScene(); });
}

}  // namespace zumbara
