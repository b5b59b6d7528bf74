// The contact sheet's tour, in the scripting language (docs/scripting.md). It is played as it stands by
// `zumbara --headless --script` too, which writes each moment as a picture of its own.
#include "platform/headless/ContactSheet.h"

namespace host {

// Returns the built-in script as a string literal, valid for the whole run and not to be freed.
// runContactSheet uses it when the options carry no tour. Shots are numbered on the sheet in the
// order they stand here, so inserting one renumbers those after it. The 30 shots fill three rows
// of ten; a 31st would open a fourth row on every sheet. Sections depend on each other: most end
// by going home and expecting LevelScreen, and the next one starts from wherever the level strip
// then rests, so moving or removing one affects what follows.
const char* contactSheetTour() {
    return R"TOUR(# The contact sheet's tour: every scene's key moments, on whatever screen the sheet draws. Every level is
# open and completed (the first line, through the game's own progress calls, while the loading screen shows),
# no interstitial is ever ready, and each activity is left by its home button; the level screen's strip then
# rests on the level just played, or on the next one for the scenes that count themselves when they are
# created.
# Points are in the scene's layer space; edge items are aimed at by their pictures. A shot's name is its
# label on the sheet: "Scene - moment".
seed 11
complete levels 10
ad interstitial none

# ---- The shell ----
wait 0.5
shot "Loading - start.png"
wait 2.5
shot "Loading - bar half full.png"
wait 4.2
expect scene MainScreen
wait 2.5
shot "Main screen - settled.png"
tap "MainScreen_PlayBtn.png"
wait 1.7
expect scene LevelScreen
wait 2.2
shot "Level screen - level 1.png"

# ---- Level 1, the Spa: the tray, then played up to the fruit popup ----
tap "LevelScreen_Level1.png"
wait 1.3
expect scene SpaView
wait 1.2
shot "Spa - fresh start.png"

# The jewels into the bowl; each one hangs 50 units above the finger.
drag 166 538 336 114 0.5 20
expect new sound "particle1.mp3"
wait 0.3
drag 481 538 336 114 0.5 20
expect new sound "particle1.mp3"
wait 0.3
drag 321 332 336 114 0.5 20
expect new sound "particle1.mp3"
wait 0.3
wait 4
expect new sound "sfx_panel entry.mp3"
expect visible "SpaView_PTool1.png"  # the step ended: the next stage's tools are in the tray

# T1, the hair towel, onto the head.
drag 316 209 340 780 0.5 30
expect new sound "particle1.mp3"
wait 4
expect new sound "sfx_panel entry.mp3"
expect visible "SpaView_PTool2.png"  # the step ended: the next stage's tools are in the tray

# T2, the plucker: its tip works 40 left of and 80 above the finger, one hair per move.
down 179 130
expect new sound "BE CAREFUL .mp3"
move 313 643
wait 0.2
move 301 646
wait 0.2
move 279 648
wait 0.2
move 267 649
wait 0.2
move 406 642
wait 0.2
move 425 647
wait 0.2
move 440 647
wait 0.2
move 477 651
wait 0.2
up 477 651
expect new sound "sfx_eyebro_plucker.mp3"
expect sound "Ex_Pain.mp3"  # with the plucks, before the last of them
wait 1

# T4, the nose strip: on the nose, then a tap peels it.
drag 454 144 300 540 0.5 20
expect new sound "particle1.mp3"
tap 356 619
expect new sound "wax stik.mp3"
wait 4
expect new sound "sfx_panel entry.mp3"
expect visible "SpaView_PTool5.png"  # the step ended: the next stage's tools are in the tray

# T5, the dabber: 84 moves raise a dab to the top; its tip is 100 left of and 160 above the finger.
drag 194 172 413 616 0.5 1500
wait 0.5
drag 194 172 511 429 0.5 1500
wait 0.5
drag 194 172 332 433 0.5 1500
wait 0.5
drag 194 172 423 462 0.5 1500
wait 0.5
drag 194 172 408 320 0.5 1500
wait 0.5
expect new sound "spreading mask.mp3"

# T6, the spreader (with the dryer running while it is held).
drag 460 152 600 300 0.2 2
expect new sound "Dryer.mp3"
wait 0.5
drag 460 152 338 673 0.5 1500
wait 1
drag 460 152 413 525 0.5 1500
wait 1
drag 460 152 246 520 0.5 1500
wait 1
drag 460 152 324 584 0.5 1500
wait 1
drag 460 152 339 433 0.5 1500
wait 1
wait 3
expect new sound "sfx_panel entry.mp3"
expect visible "SpaView_PTool7.png"  # the step ended: the next stage's tools are in the tray

# T7, the first shower, washes the creams off; T8, the towel, wipes the twenty drops.
drag 165 140 448 683 0.5 600
wait 0.5
drag 165 140 523 535 0.5 600
wait 0.5
drag 165 140 356 530 0.5 600
wait 0.5
drag 165 140 434 594 0.5 600
wait 0.5
drag 165 140 449 443 0.5 600
wait 0.5
expect new sound "Spa_shower.mp3"
drag 487 133 241 711 0.2 12
expect new sound "TapButton.mp3"
wait 0.45
drag 487 133 277 736 0.2 12
wait 0.45
drag 487 133 305 697 0.2 12
wait 0.45
drag 487 133 349 733 0.2 12
wait 0.45
drag 487 133 391 709 0.2 12
wait 0.45
drag 487 133 325 654 0.2 12
wait 0.45
drag 487 133 324 578 0.2 12
wait 0.45
drag 487 133 203 538 0.2 12
wait 0.45
drag 487 133 248 522 0.2 12
wait 0.45
drag 487 133 222 481 0.2 12
wait 0.45
drag 487 133 263 446 0.2 12
wait 0.45
drag 487 133 383 548 0.2 12
wait 0.45
drag 487 133 432 549 0.2 12
wait 0.45
drag 487 133 420 508 0.2 12
wait 0.45
drag 487 133 397 466 0.2 12
wait 0.45
drag 487 133 356 437 0.2 12
wait 0.45
drag 487 133 316 419 0.2 12
wait 0.45
drag 487 133 272 544 0.2 12
wait 0.45
drag 487 133 395 514 0.2 12
wait 0.45
drag 487 133 354 560 0.2 12
wait 0.45
expect new sound "sfx_towel_rub.mp3"
wait 3.5
expect visible "SpaView_PTool10.png"  # the towel ended its step: the cucumber slices are in

# T10 and T11, the cucumber slices; the next tools come after a 4 s rest.
drag 299 149 220 560 0.4 20
expect new sound "Cucumber put.mp3"
wait 0.5
drag 353 151 390 560 0.4 20
expect new sound "Cucumber put.mp3"
wait 7
expect new sound "sfx_panel entry.mp3"
expect visible "SpaView_PTool12.png"  # the step ended: the next stage's tools are in the tray

# T12, the first mask brush: 18 of the 20 hidden checkpoints paint the mask on.
drag 102 180 341 601 0.2 12
expect new sound "TapButton.mp3"
wait 0.5
drag 102 180 377 626 0.2 12
wait 0.5
drag 102 180 405 587 0.2 12
wait 0.5
drag 102 180 449 623 0.2 12
wait 0.5
drag 102 180 491 599 0.2 12
wait 0.5
drag 102 180 425 544 0.2 12
wait 0.5
drag 102 180 424 468 0.2 12
wait 0.5
drag 102 180 303 428 0.2 12
wait 0.5
drag 102 180 348 412 0.2 12
wait 0.5
drag 102 180 322 371 0.2 12
wait 0.5
drag 102 180 363 336 0.2 12
wait 0.5
drag 102 180 483 438 0.2 12
wait 0.5
drag 102 180 532 439 0.2 12
wait 0.5
drag 102 180 520 398 0.2 12
wait 0.5
drag 102 180 497 356 0.2 12
wait 0.5
drag 102 180 456 327 0.2 12
wait 0.5
drag 102 180 416 309 0.2 12
wait 0.5
drag 102 180 372 434 0.2 12
wait 0.5
drag 102 180 495 404 0.2 12
wait 0.5
drag 102 180 454 450 0.2 12
wait 0.5
expect new sound "spreading mask.mp3"

# T13, the fruit pack, opens the fruit popup; a bowl chooses the fruit.
tap 324 154
wait 1
# T13, the fruit pack, opens the fruit popup over the whole screen.
tap 324 154
wait 1
shot "Spa - fruit popup.png"
tap "home.png"
wait 0.5
expect scene SpaView
shot "Spa - home under the popup.png"
tap 194 509
wait 2.8
shot "Spa - fruit chosen.png"
tap "home.png"
wait 1.2
expect scene LevelScreen
wait 2.2
shot "Level screen - back from the Spa.png"

# ---- Level 2, makeup ----
# One level on: the strip follows the finger past its threshold, held still before lifting.
down 600 600
wait 2 frames
move 580 600
wait 2 frames
move 300 600
wait 2 frames
move 0 600
wait 2 frames
move -157 600
wait 0.5
up -157 600
wait 0.5
tap "LevelScreen_Level2.png"
wait 1.5
expect scene MakeupView
shot "Makeup - fresh start.png"
wait 3.5
shot "Makeup - panel in.png"
tap 566 880
wait 3
shot "Makeup - a category's row.png"
tap "home.png"
wait 1.2
expect scene LevelScreen
wait 2.2

# ---- Level 3, mehndi for the hand (makeup counted itself, so the strip rests on level 3) ----
tap "LevelScreen_Level3.png"
wait 1.5
expect scene MahendiMacking
shot "Mehndi paste - fresh start.png"
wait 0.5
tap 486 161
wait 1.7
shot "Mehndi paste - stove lit.png"
tap "home.png"
wait 1.2
expect scene LevelScreen
wait 2.2

# ---- Level 4, mehndi for the leg ----
# One level on: the strip follows the finger past its threshold, held still before lifting.
down 600 600
wait 2 frames
move 580 600
wait 2 frames
move 300 600
wait 2 frames
move 0 600
wait 2 frames
move -157 600
wait 0.5
up -157 600
wait 0.5
tap "LevelScreen_Level4.png"
wait 1.5
expect scene MahendiMacking
wait 2.2
shot "Mehndi paste (leg) - fresh start.png"
tap "home.png"
wait 1.2
expect scene LevelScreen
wait 2.2

# ---- Level 5, the hairstyle ----
# One level on: the strip follows the finger past its threshold, held still before lifting.
down 600 600
wait 2 frames
move 580 600
wait 2 frames
move 300 600
wait 2 frames
move 0 600
wait 2 frames
move -157 600
wait 0.5
up -157 600
wait 0.5
tap "LevelScreen_Level5.png"
wait 1.5
expect scene HairStyleSelection
wait 2.5
shot "Hairstyle choice - fresh start.png"
tap 168 342
wait 1.8
expect scene HairStyleView
wait 1
shot "Hairstyle - style 3, fresh.png"
drag 239 704 238 489 0.4 24
wait 0.4
shot "Hairstyle - first stroke.png"
tap "home.png"
wait 1.2
expect scene LevelScreen
wait 2.2

# ---- Level 6, the haldi ----
# One level on: the strip follows the finger past its threshold, held still before lifting.
down 600 600
wait 2 frames
move 580 600
wait 2 frames
move 300 600
wait 2 frames
move 0 600
wait 2 frames
move -157 600
wait 0.5
up -157 600
wait 0.5
tap "LevelScreen_Level6.png"
wait 1.3
expect scene HaldiView
wait 1.6
shot "Haldi - fresh start.png"
down "MahendiView_Ptool1.png"
move 330 520
wait 0.2
move 320 530
wait 0.3
shot "Haldi - the shower over her hands.png"
up 320 530
wait 0.5
tap "home.png"
wait 1.2
expect scene LevelScreen
wait 2.2

# ---- Level 7, the wedding card ----
# One level on: the strip follows the finger past its threshold, held still before lifting.
down 600 600
wait 2 frames
move 580 600
wait 2 frames
move 300 600
wait 2 frames
move 0 600
wait 2 frames
move -157 600
wait 0.5
up -157 600
wait 0.5
tap "LevelScreen_Level7.png"
wait 1.3
expect scene CardWriting
wait 1.6
shot "Card - fresh start.png"
tap "CW_Thumb1.png"
wait 0.15
shot "Card - a design revealed.png"
wait 0.5
tap "CW_Thumb2.png"
wait 0.65
tap "CW_Thumb3.png"
wait 0.65
tap "CW_Thumb4.png"
wait 0.65
drag "CW_Thumb4.png" 0 92 0.5 10
wait 1.0
tap "CW_Thumb5.png"
wait 0.65
tap "CW_Thumb6.png"
wait 0.65
tap "CW_Thumb7.png"
wait 0.3
expect new sound "Ending sparkle.mp3"
wait 0.5
shot "Card - celebration.png"
tap "home.png"
wait 1.2
expect scene LevelScreen
wait 2.2

# ---- Level 8, the mandap (the card counted itself: the strip rests on level 8) ----
tap "LevelScreen_Level8.png"
wait 1.3
expect scene MandapDecoration
wait 1.6
shot "Mandap - fresh start.png"
tap "MD_ItemThumb1.png"
wait 0.15
shot "Mandap - the floor growing.png"
wait 0.5
tap "MD_ItemThumb2.png"
wait 0.65
tap "MD_ItemThumb3.png"
wait 0.65
drag "MD_ItemThumb3.png" 100 98 0.5 10
wait 1.0
tap "MD_ItemThumb4.png"
wait 0.65
tap "MD_ItemThumb5.png"
wait 0.65
drag "MD_ItemThumb5.png" 0 98 0.5 10
wait 1.0
tap "MD_ItemThumb6.png"
wait 0.65
tap "MD_ItemThumb7.png"
wait 0.65
tap "MD_ItemThumb8.png"
wait 0.3
expect new sound "Ending sparkle.mp3"
wait 0.5
shot "Mandap - celebration.png"
tap "home.png"
wait 1.2
expect scene LevelScreen
wait 2.2

# ---- Level 9, the bride ----
tap "LevelScreen_Level9.png"
wait 1.3
expect scene GirlDressup
wait 2.5
shot "Bride - fresh start.png"
tap "GirlDressup_MainThumb1.png"
wait 1.3
shot "Bride - a category's panel.png"
tap "home.png"
wait 1.2
expect scene LevelScreen
wait 2.2

# ---- Level 10, the groom ----
tap "LevelScreen_Level10.png"
wait 1.3
expect scene BoyDressup
wait 2.5
shot "Groom - fresh start.png"
tap "BoyDressupMainThumb1.png"
wait 1.3
shot "Groom - a category's panel.png"
)TOUR";
}

}  // namespace host
