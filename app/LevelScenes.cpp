/*
 * Builds one route for each of the levels 1 to 10 and hands them to the scene registry, which is
 * then asked for a level's first scene by number. A route joins a factory for that first scene
 * with the scene types belonging to the level and the strings for its pictures. No scene is
 * created here, since the factories run only when a level is entered. The launch routine calls
 * this before it runs the loading scene, so the table is full before the first screen appears.
 */
#include "app/LevelScenes.h"

#include <typeinfo>

#include "activities/dressup/CardWriting.h"
#include "activities/dressup/Dressup.h"
#include "activities/dressup/MandapDecoration.h"
#include "activities/hairstyle/HairStyleSelection.h"
#include "activities/hairstyle/HairStyleView.h"
#include "activities/haldi/HaldiView.h"
#include "activities/makeup/MakeupView.h"
#include "activities/mehndi/MahendiMacking.h"
#include "activities/mehndi/MahendiView.h"
#include "activities/spa/SpaView.h"
#include "screens/SceneRegistry.h"
#include "state/GameState.h"

namespace zumbara {

void registerLevelScenes() {
    // Levels 3 and 4 share the mehndi scenes: the hand design, which always leads on to the leg design.
    const std::vector<std::type_index> mehndi{typeid(MahendiMacking), typeid(MahendiView)};
    // Members an entry leaves out, such as `next` outside level 3, keep the defaults of
    // LevelRoute. Designated initializers have to follow the order in which the struct declares
    // its members, so a new entry must keep it too.
    const LevelRoute routes[] = {
        {.level = 1,
         .firstScene = [] { return SpaView::createScene(); },
         .scenes = {typeid(SpaView)},
         .pictures = {"SpaView_", "BlackBG.png"}},
        {.level = 2,
         .firstScene = [] { return MakeupView::createScene(); },
         .scenes = {typeid(MakeupView)},
         .pictures = {"MV_"}},
        {.level = 3,
         .firstScene =
             [] {
                 // Set before the scene is built, so whatever reads the flag during createScene()
                 // already sees the hand design.
                 isHandMendi = true;
                 return MahendiMacking::createScene();
             },
         .next = 4,
         .scenes = mehndi,
         .isPlaying = [] { return isHandMendi; },
         .pictures = {"MahendiMacking_"}},
        {.level = 4,
         .firstScene =
             [] {
                 // Levels 3 and 4 have the same scene types, so only this flag tells them apart:
                 // left true, level 3's isPlaying would answer for level 4.
                 isHandMendi = false;
                 return MahendiMacking::createScene();
             },
         .scenes = mehndi,
         .isPlaying = [] { return !isHandMendi; },
         .pictures = {"MahendiMacking_"}},
        {.level = 5,
         .firstScene = [] { return HairStyleSelection::createScene(); },
         .scenes = {typeid(HairStyleSelection), typeid(HairStyleView)},
         .pictures = {"HairStyleSelect_", "BlackBG.png"}},
        {.level = 6,
         .firstScene = [] { return HaldiView::createScene(); },
         .scenes = {typeid(HaldiView)},
         .pictures = {"HaldiView_", "BlackBG.png"}},
        {.level = 7,
         .firstScene = [] { return CardWriting::createScene(); },
         .scenes = {typeid(CardWriting)},
         .pictures = {"CW_"}},
        {.level = 8,
         .firstScene = [] { return MandapDecoration::createScene(); },
         .scenes = {typeid(MandapDecoration)},
         .pictures = {"MD_"}},
        {.level = 9,
         .firstScene = [] { return GirlDressup::createScene(); },
         .scenes = {typeid(GirlDressup)},
         .pictures = {"GirlDressup_"}},
        {.level = 10,
         .firstScene = [] { return BoyDressup::createScene(); },
         .scenes = {typeid(BoyDressup)},
         .pictures = {"BoyDressup"}},
    };
    for (const LevelRoute& route : routes) registerLevel(route);
}

}  // namespace zumbara
