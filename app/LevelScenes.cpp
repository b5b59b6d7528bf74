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
#include "state/GameState.h"

namespace zumbara {

void registerLevelScenes() {
    // Levels 3 and 4 share the mehndi scenes: the hand design, which always leads on to the leg design.
    const LevelRoute routes[] = {
        {.level = 1, .firstScene = [] { return SpaView::createScene(); }},
        {.level = 2, .firstScene = [] { return MakeupView::createScene(); }},
        {.level = 3,
         .firstScene =
             [] {
                 isHandMendi = true;
                 return MahendiMacking::createScene();
             },
         .next = 4},
        {.level = 4,
         .firstScene =
             [] {
                 isHandMendi = false;
                 return MahendiMacking::createScene();
             }},
        {.level = 5, .firstScene = [] { return HairStyleSelection::createScene(); }},
        {.level = 6, .firstScene = [] { return HaldiView::createScene(); }},
        {.level = 7, .firstScene = [] { return CardWriting::createScene(); }},
        {.level = 8, .firstScene = [] { return MandapDecoration::createScene(); }},
        {.level = 9, .firstScene = [] { return GirlDressup::createScene(); }},
        {.level = 10, .firstScene = [] { return BoyDressup::createScene(); }},
    };
    for (const LevelRoute& route : routes) registerLevel(route);
}

}  // namespace zumbara
