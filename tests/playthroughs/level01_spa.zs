# Level 1, the spa, played from the level screen to the finale with touches and drags only.
# Coordinates are design units; tools hang at their offsets from the finger (brushes 160 units above it).
screen 640x1136
seed 11

# Launch: the loading screen, the main screen, play, the level screen.
wait 7.2
expect scene MainScreen
wait 2.5
tap 408 288
wait 1.7
expect scene LevelScreen
wait 2.2
# Level 1 with no interstitial waiting: straight into the spa.
ad interstitial none
tap 480 522
wait 1.3
expect scene SpaView
wait 1.2
expect new sound "sfx_panel entry.mp3"
shot spa_01_jewels.png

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
shot spa_02_eyebrows.png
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
shot spa_03_mask_half.png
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
shot spa_04_fruit_popup.png
tap 194 509
expect new sound "TapButton.mp3"
wait 2.8
drag 291 160 220 620 0.4 20
expect new sound "Cucumber put.mp3"
wait 0.5
drag 367 160 380 620 0.4 20
expect new sound "Cucumber put.mp3"
wait 0.5

# T14, the second shower, washes mask 1 off (one step of opacity per move) and the slices slide away.
drag 561 142 450 650 1.0 700
expect new sound "Spa_shower.mp3"
expect sound "COOL SHOWER.mp3"  # with the shower sound, in the same move
wait 4
expect new sound "sfx_panel entry.mp3"
expect visible "SpaView_PTool15.png"  # the step ended: the next stage's tools are in the tray
# T15, the second towel.
drag 325 130 241 711 0.2 12
expect new sound "TapButton.mp3"
wait 0.45
drag 325 130 277 736 0.2 12
wait 0.45
drag 325 130 305 697 0.2 12
wait 0.45
drag 325 130 349 733 0.2 12
wait 0.45
drag 325 130 391 709 0.2 12
wait 0.45
drag 325 130 325 654 0.2 12
wait 0.45
drag 325 130 324 578 0.2 12
wait 0.45
drag 325 130 203 538 0.2 12
wait 0.45
drag 325 130 248 522 0.2 12
wait 0.45
drag 325 130 222 481 0.2 12
wait 0.45
drag 325 130 263 446 0.2 12
wait 0.45
drag 325 130 383 548 0.2 12
wait 0.45
drag 325 130 432 549 0.2 12
wait 0.45
drag 325 130 420 508 0.2 12
wait 0.45
drag 325 130 397 466 0.2 12
wait 0.45
drag 325 130 356 437 0.2 12
wait 0.45
drag 325 130 316 419 0.2 12
wait 0.45
drag 325 130 272 544 0.2 12
wait 0.45
drag 325 130 395 514 0.2 12
wait 0.45
drag 325 130 354 560 0.2 12
wait 0.45
expect new sound "sfx_towel_rub.mp3"
wait 4
expect visible "SpaView_PTool16.png"  # the step ended: the next stage's tools are in the tray
# T16 and T17: the second mask and its shower; T18, the third towel.
drag 165 174 341 601 0.2 12
expect new sound "TapButton.mp3"
wait 0.5
drag 165 174 377 626 0.2 12
wait 0.5
drag 165 174 405 587 0.2 12
wait 0.5
drag 165 174 449 623 0.2 12
wait 0.5
drag 165 174 491 599 0.2 12
wait 0.5
drag 165 174 425 544 0.2 12
wait 0.5
drag 165 174 424 468 0.2 12
wait 0.5
drag 165 174 303 428 0.2 12
wait 0.5
drag 165 174 348 412 0.2 12
wait 0.5
drag 165 174 322 371 0.2 12
wait 0.5
drag 165 174 363 336 0.2 12
wait 0.5
drag 165 174 483 438 0.2 12
wait 0.5
drag 165 174 532 439 0.2 12
wait 0.5
drag 165 174 520 398 0.2 12
wait 0.5
drag 165 174 497 356 0.2 12
wait 0.5
drag 165 174 456 327 0.2 12
wait 0.5
drag 165 174 416 309 0.2 12
wait 0.5
drag 165 174 372 434 0.2 12
wait 0.5
drag 165 174 495 404 0.2 12
wait 0.5
drag 165 174 454 450 0.2 12
wait 0.5
wait 0.5
drag 475 134 450 650 1.0 700
expect new sound "Spa_shower.mp3"
wait 4
expect new sound "sfx_panel entry.mp3"
expect visible "SpaView_PTool18.png"  # the step ended: the next stage's tools are in the tray
drag 325 129 241 711 0.2 12
expect new sound "TapButton.mp3"
wait 0.45
drag 325 129 277 736 0.2 12
wait 0.45
drag 325 129 305 697 0.2 12
wait 0.45
drag 325 129 349 733 0.2 12
wait 0.45
drag 325 129 391 709 0.2 12
wait 0.45
drag 325 129 325 654 0.2 12
wait 0.45
drag 325 129 324 578 0.2 12
wait 0.45
drag 325 129 203 538 0.2 12
wait 0.45
drag 325 129 248 522 0.2 12
wait 0.45
drag 325 129 222 481 0.2 12
wait 0.45
drag 325 129 263 446 0.2 12
wait 0.45
drag 325 129 383 548 0.2 12
wait 0.45
drag 325 129 432 549 0.2 12
wait 0.45
drag 325 129 420 508 0.2 12
wait 0.45
drag 325 129 397 466 0.2 12
wait 0.45
drag 325 129 356 437 0.2 12
wait 0.45
drag 325 129 316 419 0.2 12
wait 0.45
drag 325 129 272 544 0.2 12
wait 0.45
drag 325 129 395 514 0.2 12
wait 0.45
drag 325 129 354 560 0.2 12
wait 0.45
expect new sound "sfx_towel_rub.mp3"
wait 4
expect visible "SpaView_PTool19.png"  # the step ended: the next stage's tools are in the tray
# T19 and T20: the third mask and its shower; T21, the fourth towel.
drag 158 169 341 601 0.2 12
expect new sound "TapButton.mp3"
wait 0.5
drag 158 169 377 626 0.2 12
wait 0.5
drag 158 169 405 587 0.2 12
wait 0.5
drag 158 169 449 623 0.2 12
wait 0.5
drag 158 169 491 599 0.2 12
wait 0.5
drag 158 169 425 544 0.2 12
wait 0.5
drag 158 169 424 468 0.2 12
wait 0.5
drag 158 169 303 428 0.2 12
wait 0.5
drag 158 169 348 412 0.2 12
wait 0.5
drag 158 169 322 371 0.2 12
wait 0.5
drag 158 169 363 336 0.2 12
wait 0.5
drag 158 169 483 438 0.2 12
wait 0.5
drag 158 169 532 439 0.2 12
wait 0.5
drag 158 169 520 398 0.2 12
wait 0.5
drag 158 169 497 356 0.2 12
wait 0.5
drag 158 169 456 327 0.2 12
wait 0.5
drag 158 169 416 309 0.2 12
wait 0.5
drag 158 169 372 434 0.2 12
wait 0.5
drag 158 169 495 404 0.2 12
wait 0.5
drag 158 169 454 450 0.2 12
wait 0.5
wait 0.5
drag 471 133 450 650 1.0 700
expect new sound "Spa_shower.mp3"
wait 4
expect new sound "sfx_panel entry.mp3"
expect visible "SpaView_PTool21.png"  # the step ended: the next stage's tools are in the tray
drag 318 131 241 711 0.2 12
expect new sound "TapButton.mp3"
wait 0.45
drag 318 131 277 736 0.2 12
wait 0.45
drag 318 131 305 697 0.2 12
wait 0.45
drag 318 131 349 733 0.2 12
wait 0.45
drag 318 131 391 709 0.2 12
wait 0.45
drag 318 131 325 654 0.2 12
wait 0.45
drag 318 131 324 578 0.2 12
wait 0.45
drag 318 131 203 538 0.2 12
wait 0.45
drag 318 131 248 522 0.2 12
wait 0.45
drag 318 131 222 481 0.2 12
wait 0.45
drag 318 131 263 446 0.2 12
wait 0.45
drag 318 131 383 548 0.2 12
wait 0.45
drag 318 131 432 549 0.2 12
wait 0.45
drag 318 131 420 508 0.2 12
wait 0.45
drag 318 131 397 466 0.2 12
wait 0.45
drag 318 131 356 437 0.2 12
wait 0.45
drag 318 131 316 419 0.2 12
wait 0.45
drag 318 131 272 544 0.2 12
wait 0.45
drag 318 131 395 514 0.2 12
wait 0.45
drag 318 131 354 560 0.2 12
wait 0.45
expect new sound "sfx_towel_rub.mp3"
wait 4
expect visible "SpaView_PTool22.png"  # the step ended: the next stage's tools are in the tray

# T22, the steamer: the meter rises 5 % per 0.8 s while the steam is on the face.
down 325 184
expect new sound "Dryer.mp3"
move 325 600
wait 0.85
move 325 610
wait 0.85
move 325 600
wait 0.85
move 325 610
wait 0.85
move 325 600
wait 0.85
move 325 610
wait 0.85
move 325 600
wait 0.85
move 325 610
wait 0.85
move 325 600
wait 0.85
move 325 610
wait 0.85
move 325 600
wait 0.85
shot spa_05_steamer.png
move 325 610
wait 0.85
move 325 600
wait 0.85
move 325 610
wait 0.85
move 325 600
wait 0.85
move 325 610
wait 0.85
move 325 600
wait 0.85
move 325 610
wait 0.85
move 325 600
wait 0.85
move 325 610
wait 0.85
move 325 600
wait 0.85
move 325 610
wait 0.85
move 325 600
wait 0.85
up 325 600
wait 0.5
wait 3.5
expect new sound "sfx_panel entry.mp3"
expect visible "SpaView_PTool23.png"  # the step ended: the next stage's tools are in the tray

# T23, the glow wand (tip 160 above the finger), then the finale 2 s later.
drag 325 164 241 601 0.2 12
expect new sound "TapButton.mp3"
wait 1.0
drag 325 164 277 626 0.2 12
wait 1.0
drag 325 164 305 587 0.2 12
wait 1.0
drag 325 164 349 623 0.2 12
wait 1.0
drag 325 164 391 599 0.2 12
wait 1.0
drag 325 164 325 544 0.2 12
wait 1.0
drag 325 164 324 468 0.2 12
wait 1.0
drag 325 164 203 428 0.2 12
wait 1.0
drag 325 164 248 412 0.2 12
wait 1.0
drag 325 164 222 371 0.2 12
wait 1.0
drag 325 164 263 336 0.2 12
wait 1.0
drag 325 164 383 438 0.2 12
wait 1.0
drag 325 164 432 439 0.2 12
wait 1.0
drag 325 164 420 398 0.2 12
wait 1.0
drag 325 164 397 356 0.2 12
wait 1.0
drag 325 164 356 327 0.2 12
wait 1.0
drag 325 164 316 309 0.2 12
wait 1.0
drag 325 164 272 434 0.2 12
wait 1.0
drag 325 164 395 404 0.2 12
wait 1.0
drag 325 164 354 450 0.2 12
wait 1.0
wait 0.3
shot spa_06_finale.png
# The glow ended before the last strokes: the finale's sounds came since the wand was taken up.
expect new sound "Ending sparkle.mp3"
expect sound "lazer.mp3"  # the wand's, before the finale
expect sound "laugh.mp3"  # with the sparkle, in the same frame
expect visible "next.png"
# increaseLevel: level 1 completed, level 2 opened (WhichLevel moves to 2 with it).
expect setting Complete1 int 1
expect setting levelNum2 int 1
# The smile and the pulsing next sprite, at two moments of the pulse.
wait 0.2
shot spa_06_finale_pulse.png

# The next sprite is on show and leads on through the loading screen when an interstitial is ready;
# the loading screen then routes WhichLevel, now 2.
ad interstitial ready
tap "next.png"
expect new sound "TapButton.mp3"
wait 0.7
expect scene LoadingScreen
