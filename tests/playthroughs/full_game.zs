# The whole game from the very first launch (a fresh data folder) to the groom's celebration, every level
# left by its next button in the order the game routes it (increaseLevel opens the lowest locked level, which
# is always the next one here), some through the loading screen with an interstitial ready, some without.
# After level 5 the game is dropped as a killed process is and launched again on the same data folder: levels
# 1 to 5 are completed, level 6 is open, and the game goes on from the level screen. The level parts are the
# bodies of the levels' own playthroughs (see them for what each step does).
screen 640x1136
seed 11

# ==== Level 1, the spa, from the first launch ====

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
# The interstitial, then the loading screen routes WhichLevel (2).
wait 7
expect scene MakeupView

# ==== Level 2, the makeup ====
expect setting Complete2 int 1
expect setting levelNum3 int 1
# The side panel slides in with the category list; the list scrolls to its top.
wait 1.2
expect sound "sfx_panel entry.mp3"
wait 2.3
shot mk_01_categories.png

# 1, the large overlay: item 2 is locked; a rewarded video frees the whole row, then a tap applies it.
tap "MV_MainThumb1.png"
wait 3
shot mk_02_row_locks.png
tap "MV_Thumb1_2.png"
wait 0.3
expect dialog "Get for free"
dialog positive
wait 2.5
expect setting MakeupLockedItem1 float 1
tap "MV_Thumb1_2.png"
expect new sound "particle1.mp3"
wait 0.5

# 2, the eye colour: a tap.
tap "MV_MainThumb2.png"
wait 3
tap "MV_Thumb2_1.png"
expect new sound "particle1.mp3"
wait 0.5

# 3, the eyelashes (item 3): the tray rises with the brush; the left eye, the brush put down, then taken up
# again for the right eye (no new snapshot), where the 14th checkpoint completes.
tap "MV_MainThumb3.png"
wait 3
tap "MV_Thumb3_3.png"
wait 2.5
down "MV_Thumb3_1_3.png#1"
move 167 547
move 188 557
move 214 562
move 237 559
move 259 538
move 266 515
move 253 504
move 225 500
move 199 502
move 177 518
wait 0.3
up 177 518
expect new sound "sfx_towel_rub.mp3"
expect log "LipsDummy[1]->setPosition(Vec2(177,518));"
wait 0.6
shot mk_05_lashes_half.png
down "MV_Thumb3_1_3.png#1"
move 351 532
move 368 557
move 398 566
move 424 562
move 443 550
move 438 527
move 419 512
move 399 502
move 376 501
move 354 510
wait 0.3
up 354 510
expect new sound "particle1.mp3"
wait 2.5
shot mk_06_lashes_done.png

# 4, the eyeshadow (item 3): one stroke over both lids, 18 of 20 checkpoints.
tap "MV_MainThumb4.png"
wait 3
tap "MV_Thumb4_3.png"
wait 2.5
down "MV_Thumb4_1_3.png#1"
move 226 572
move 237 588
move 246 602
move 258 594
move 279 592
move 304 584
move 325 572
move 331 555
move 333 530
move 217 549
move 401 541
move 409 568
move 422 580
move 447 589
move 470 591
move 489 600
move 498 581
move 506 577
move 495 600
move 394 531
up 394 531
expect new sound "particle1.mp3"
wait 2.5

# 5, the blush (item 3): both cheeks.
tap "MV_MainThumb5.png"
wait 3
tap "MV_Thumb5_3.png"
wait 2.5
down "MV_Thumb5_1_3.png#1"
move 228 462
move 254 455
move 235 417
move 263 410
move 250 377
move 280 376
move 272 348
move 295 340
move 277 445
move 253 428
move 512 481
move 490 462
move 511 449
move 469 432
move 495 417
move 458 400
move 488 389
move 463 373
move 449 343
move 494 437
up 494 437
expect new sound "particle1.mp3"
wait 2.5
shot mk_07_blush.png

# The category list is dragged up (held still before lifting) until the lipstick shows.
down "MV_MainThumb5.png"
move 566 500
wait 0.1
move 566 600
wait 0.1
move 566 700
wait 0.1
move 566 800
wait 0.1
move 566 860
wait 0.5
up 566 860
wait 1

# 6, the lipstick: 14 of the 15 lip checkpoints.
tap "MV_MainThumb6.png"
wait 3
tap "MV_Thumb6_1.png"
wait 2.5
down "MV_Thumb6_1.png#1"
move 314 386
move 333 388
move 356 390
move 377 389
move 397 390
move 419 389
move 325 370
move 342 369
move 364 369
move 388 367
move 405 370
move 382 349
move 362 351
move 342 353
move 397 357
up 397 357
expect new sound "particle1.mp3"
expect sound "lazer.mp3"
wait 2.5

# The list to its end: the five pieces of jewellery show.
down "MV_MainThumb8.png"
move 566 550
wait 0.1
move 566 700
wait 0.1
move 566 850
wait 0.1
move 566 1000
wait 0.1
move 566 1100
wait 0.5
up 566 1100
wait 1.5

# 7, the earrings: the second to the right ear, then the first to the left. A held piece hangs 80 above the
# finger; each is dropped with its picture on the spot where it shows once placed.
tap "MV_MainThumb7.png"
wait 3
tap "MV_Thumb7_1.png#1"
wait 2.5
drag "MV_Thumb7_1.png#2" 486 445 0.5 20
expect new sound "particle1.mp3"
wait 0.5
drag "MV_Thumb7_1.png#1" 159 442 0.5 20
expect new sound "particle1.mp3"
wait 0.3
shot mk_11_earrings.png
wait 2.2

# 8 to 11, the necklace, the nath, the tika and the bindi, each dragged with its picture onto its spot.
tap "MV_MainThumb8.png"
wait 3
tap "MV_Thumb8_1.png"
wait 2.5
drag "MV_Thumb8_1.png#1" 328 236 0.5 20
expect new sound "particle1.mp3"
wait 2.5
tap "MV_MainThumb9.png"
wait 3
tap "MV_Thumb9_1.png"
wait 2.5
drag "MV_Thumb9_1.png#1" 416 530 0.5 20
expect new sound "particle1.mp3"
wait 2.5
tap "MV_MainThumb10.png"
wait 3
tap "MV_Thumb10_1.png"
wait 2.5
drag "MV_Thumb10_1.png#1" 326 780 0.5 30
expect new sound "particle1.mp3"
wait 2.5
tap "MV_MainThumb11.png"
wait 3
tap "MV_Thumb11_1.png"
wait 2.5
drag "MV_Thumb11_1.png#1" 323 649 0.5 30

# The bindi was the last category: the celebration follows within 0.2 s; the next and share buttons pulse.
wait 0.3
expect new sound "particle1.mp3"
expect sound "Ending sparkle.mp3"
expect sound "laugh.mp3"
wait 0.2
shot mk_12_celebration.png
tap "MainScreen_Share.png"
gate pass
expect new sound "TapButton.mp3"
wait 1
expect setting Complete2 int 1
expect setting levelNum3 int 1
expect scene MakeupView

# Next, with no interstitial: straight into the paste making of the hand.
ad interstitial none
tap "next.png"
expect new sound "TapButton.mp3"
wait 1.5
expect scene MahendiMacking

# ==== Level 3, the mehndi on the hand ====
expect no dialog

# ---- The paste ----
# The stove knob turns the stove on; the water jug slides in.
wait 0.5
tap 486 161
expect new sound "TapButton.mp3"
wait 1.7
expect new sound "sfx_panel entry.mp3"
shot mehndi_01_stove_lit.png
# The jug pours its water, then the tea bowl comes.
tap 511 650
wait 1.0
expect new sound "sfx_liquid pour.mp3"
wait 3.8
expect new sound "sfx_panel entry.mp3"
tap 345 660
wait 1.0
expect new sound "flour pour.mp3"
wait 3.8
expect new sound "sfx_panel entry.mp3"
# Five strokes in the small bowl turn the water into tea (a stroke every 1.5 s at most).
down 503 774
move 400 580
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
shot mehndi_02_tea_stirring.png
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
move 403 580
wait 0.1
move 400 580
wait 0.1
up 400 580
expect sound "PourSound.mp3"
wait 1.7
# The knob again: the stove goes off, the big bowl comes in.
tap 486 161
expect new sound "TapButton.mp3"
wait 5.3
expect new sound "sfx_panel entry.mp3"
# Mehndi powder, sugar and lemon juice.
tap 368 630
wait 1.0
expect new sound "flour pour.mp3"
wait 3.8
tap 368 630
wait 1.0
expect new sound "flour pour.mp3"
wait 3.8
tap 368 630
wait 1.0
expect new sound "flour pour.mp3"
wait 3.8
# The oil bottle: one tap tilts it, three taps drop the oil.
tap 419 609
wait 0.4
tap 419 609
expect new sound "drop.mp3"
wait 0.4
tap 419 609
expect new sound "drop.mp3"
wait 0.4
tap 419 609
expect new sound "drop.mp3"
wait 4.8
expect new sound "sfx_panel entry.mp3"
# Mixing in the big bowl.
down 503 774
move 420 450
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
move 423 450
wait 0.1
move 420 450
wait 0.1
up 420 450
expect new sound "PourSound.mp3"
wait 2.3
# Three spoonfuls into the cone's mouth; the spoon comes back after each.
drag 234 436 526 902 0.5 15
expect new sound "sfx_plate put.mp3"
wait 1.6
drag 234 436 526 902 0.5 15
expect new sound "sfx_plate put.mp3"
wait 0.9
shot mehndi_03_cone_filling.png
wait 0.7
drag 234 436 526 902 0.5 15
expect new sound "sfx_plate put.mp3"
wait 1.6
wait 1.5
# The cone, ready: it is handed over to the application.
tap 333 479
expect new sound "TapButton.mp3"
wait 0.5
shot mehndi_04_cone_ready.png
wait 2.4
# The application's tray slides in as the fade ends.
expect new sound "sfx_panel entry.mp3"
expect scene MahendiView

# ---- The application ----
wait 1.6
# The shower: 300 moves over the limb wash it (on a tall screen the tray sits lower, so more of the drag
# is spent below the limb).
drag "MahendiView_Ptool1.png" 320 600 5 400
expect sound "Spa_shower.mp3"
shot mehndi_05_washed_hand.png
wait 0.5
# The towel wipes the drops; the 80th ends the drying.
down "MahendiView_Ptool2.png"
move 46 893
move 69 892
move 92 890
wait 1 frames
move 109 891
move 127 891
move 144 892
wait 1 frames
move 162 892
move 180 891
move 198 891
wait 1 frames
move 222 892
move 245 893
move 264 893
wait 1 frames
move 282 893
move 301 893
move 322 893
wait 1 frames
move 344 893
move 362 892
move 381 891
wait 1 frames
move 399 890
move 417 891
move 435 892
wait 1 frames
move 453 893
move 469 893
move 486 893
wait 1 frames
move 502 893
move 524 893
move 547 893
wait 1 frames
move 565 893
move 582 893
move 600 893
wait 1 frames
move 583 892
move 567 890
move 550 889
wait 1 frames
move 534 888
move 517 886
move 501 885
wait 1 frames
move 484 884
move 468 882
move 451 881
wait 1 frames
move 434 880
move 418 878
move 401 877
wait 1 frames
move 385 876
move 368 875
move 352 873
wait 1 frames
move 335 872
move 318 871
move 302 869
wait 1 frames
move 285 868
move 269 867
move 252 865
wait 1 frames
move 236 864
move 219 863
move 203 861
wait 1 frames
move 186 860
move 164 864
move 145 864
wait 1 frames
move 126 864
move 106 862
move 86 861
wait 1 frames
move 92 843
move 99 825
move 117 808
wait 1 frames
move 136 809
move 155 811
move 174 812
wait 1 frames
move 196 812
move 219 811
move 235 811
wait 1 frames
move 251 810
move 267 810
move 285 809
wait 1 frames
move 303 808
move 320 808
move 338 807
wait 1 frames
move 356 806
move 374 805
move 391 806
wait 1 frames
move 409 807
move 426 808
move 446 807
wait 1 frames
move 467 806
move 485 807
move 502 808
wait 1 frames
move 520 808
move 538 809
move 555 810
wait 1 frames
move 573 811
move 550 807
move 528 803
wait 1 frames
move 511 803
move 494 803
move 476 802
wait 1 frames
move 459 802
move 442 802
move 425 802
wait 1 frames
move 408 802
move 391 802
move 374 802
wait 1 frames
move 356 801
move 339 801
move 322 801
wait 1 frames
move 305 801
move 288 801
move 271 801
wait 1 frames
move 254 801
move 237 801
move 220 801
wait 1 frames
move 203 801
move 186 802
move 169 802
wait 1 frames
move 152 802
move 135 802
move 118 802
wait 1 frames
move 101 802
move 84 802
move 67 802
wait 1 frames
move 62 786
move 57 770
move 52 753
wait 1 frames
move 47 737
move 42 721
move 58 722
wait 1 frames
move 74 724
move 90 725
move 109 723
wait 1 frames
move 128 721
move 147 719
move 168 718
wait 1 frames
move 189 718
move 208 720
move 226 723
wait 1 frames
move 245 725
move 268 722
move 291 720
wait 1 frames
move 310 720
move 330 720
move 349 720
wait 1 frames
move 366 720
move 384 720
move 401 720
wait 1 frames
move 418 720
move 436 721
move 453 721
wait 1 frames
move 476 720
move 500 719
move 517 719
wait 1 frames
move 533 718
move 550 718
move 567 718
wait 1 frames
move 583 717
move 600 717
move 596 700
wait 1 frames
move 592 684
move 588 667
move 584 651
wait 1 frames
move 580 634
move 563 634
move 546 634
wait 1 frames
move 529 634
move 512 635
move 494 636
wait 1 frames
move 477 637
move 460 635
move 442 633
wait 1 frames
move 425 631
move 407 631
move 390 632
wait 1 frames
move 372 632
move 349 635
move 326 638
wait 1 frames
move 309 638
move 292 637
move 275 637
wait 1 frames
move 258 637
move 240 638
move 223 638
wait 1 frames
move 205 635
move 187 631
move 169 628
wait 1 frames
move 152 630
move 136 633
move 119 635
wait 1 frames
move 101 633
move 82 632
move 64 630
wait 1 frames
move 60 614
move 55 598
move 51 581
wait 1 frames
move 46 565
move 42 549
move 61 550
wait 1 frames
move 80 551
move 99 552
move 115 549
wait 1 frames
move 131 545
move 147 542
move 163 544
wait 1 frames
move 180 545
move 196 547
move 213 548
wait 1 frames
move 229 550
move 246 551
move 270 550
wait 1 frames
move 293 549
move 309 547
move 326 545
wait 1 frames
move 342 543
move 362 544
move 381 544
wait 1 frames
move 401 545
move 418 544
move 435 543
wait 1 frames
move 452 542
move 473 546
move 494 549
wait 1 frames
move 511 549
move 527 548
move 544 548
wait 1 frames
move 563 548
move 581 547
move 600 547
wait 1 frames
move 594 530
move 588 513
move 583 496
wait 1 frames
move 577 479
move 571 462
move 554 460
wait 1 frames
move 536 459
move 519 457
move 502 458
wait 1 frames
move 484 458
move 467 459
move 446 462
wait 1 frames
move 426 465
move 406 462
move 387 460
wait 1 frames
move 367 457
move 347 456
move 327 456
wait 1 frames
move 306 455
move 286 455
move 265 454
wait 1 frames
move 249 458
move 234 462
move 218 466
wait 1 frames
move 202 464
move 186 461
move 170 459
wait 1 frames
move 153 460
move 137 460
move 120 461
wait 1 frames
move 103 459
move 87 456
move 70 454
wait 1 frames
move 86 453
move 102 452
move 118 451
wait 1 frames
move 134 451
move 150 450
move 166 449
wait 1 frames
move 182 448
move 198 447
move 215 446
wait 1 frames
move 231 446
move 247 445
move 263 444
wait 1 frames
move 279 443
move 295 442
move 311 441
wait 1 frames
move 327 440
move 343 440
move 359 439
wait 1 frames
move 375 438
move 391 437
move 407 436
wait 1 frames
move 423 435
move 439 434
move 455 434
wait 1 frames
move 472 433
move 488 432
move 504 431
wait 1 frames
move 520 430
move 536 429
move 552 429
wait 1 frames
move 568 428
move 584 427
move 600 426
wait 1 frames
move 600 408
move 600 390
move 600 372
wait 1 frames
move 583 371
move 566 371
move 549 370
wait 1 frames
move 531 372
move 514 373
move 496 375
wait 1 frames
move 474 374
move 452 372
move 432 373
wait 1 frames
move 412 375
move 392 376
move 370 378
wait 1 frames
move 348 379
move 324 374
move 301 370
wait 1 frames
move 283 373
move 266 375
move 248 378
wait 1 frames
move 229 376
move 210 374
move 191 372
wait 1 frames
move 174 374
move 156 377
move 139 379
wait 1 frames
move 116 374
move 93 368
move 76 369
wait 1 frames
move 59 369
move 42 370
move 47 353
wait 1 frames
move 52 337
move 56 320
move 61 304
wait 1 frames
move 66 287
move 88 287
move 109 287
wait 1 frames
move 127 287
move 144 287
move 162 287
wait 1 frames
move 184 287
move 205 287
move 221 287
wait 1 frames
move 238 287
move 254 287
up 254 287
expect sound "sfx_towel_rub.mp3"
wait 2.3
# The design panel is open.
shot mehndi_06_designs_hand.png
# Design 2 is locked: a rewarded video unlocks all designs, then a second tap applies it.
tap "MahendiView_PanelThumb2.png"
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 2.5
expect setting MahendiLockedItem1 bool true
expect no dialog
tap "MahendiView_PanelThumb2.png"
expect new sound "TapButton.mp3"
wait 2.3
expect new sound "sfx_panel entry.mp3"
# The paste cone: its nozzle is 235 above the finger.
down "MahendiView_Ptool3.png"
move 66 708
move 89 706
move 112 705
wait 1 frames
move 129 706
move 147 706
move 164 707
wait 1 frames
move 182 707
move 200 706
move 218 706
wait 1 frames
move 242 707
move 265 708
move 284 708
wait 1 frames
move 302 708
move 321 708
move 342 708
wait 1 frames
move 364 708
move 382 707
move 401 706
wait 1 frames
move 419 705
move 437 706
move 455 707
wait 1 frames
move 473 708
move 489 708
move 506 708
wait 1 frames
move 522 708
move 544 708
move 567 708
wait 1 frames
move 585 708
move 602 708
move 620 708
wait 1 frames
move 603 707
move 587 705
move 570 704
wait 1 frames
move 554 703
move 537 701
move 521 700
wait 1 frames
move 504 699
move 488 697
move 471 696
wait 1 frames
move 454 695
move 438 693
move 421 692
wait 1 frames
move 405 691
move 388 690
move 372 688
wait 1 frames
move 355 687
move 338 686
move 322 684
wait 1 frames
move 305 683
move 289 682
move 272 680
wait 1 frames
move 256 679
move 239 678
move 223 676
wait 1 frames
move 206 675
move 184 679
move 165 679
wait 1 frames
move 146 679
move 126 678
move 106 676
wait 1 frames
move 112 658
move 119 640
move 137 623
wait 1 frames
move 156 624
move 175 626
move 194 627
wait 1 frames
move 216 626
move 239 626
move 255 626
wait 1 frames
move 271 625
move 287 625
move 305 624
wait 1 frames
move 323 623
move 340 622
move 358 622
wait 1 frames
move 376 621
move 394 620
move 411 621
wait 1 frames
move 429 622
move 446 623
move 466 622
wait 1 frames
move 487 621
move 505 622
move 522 623
wait 1 frames
move 540 624
move 558 624
move 575 625
wait 1 frames
move 593 626
move 570 622
move 548 618
wait 1 frames
move 531 618
move 514 618
move 496 618
wait 1 frames
move 479 617
move 462 617
move 445 617
wait 1 frames
move 428 617
move 411 617
move 394 616
wait 1 frames
move 376 616
move 359 616
move 342 616
wait 1 frames
move 325 616
move 308 616
move 291 616
wait 1 frames
move 274 616
move 257 616
move 240 616
wait 1 frames
move 223 616
move 206 617
move 189 617
wait 1 frames
move 172 617
move 155 617
move 138 617
wait 1 frames
move 121 617
move 104 617
move 87 617
wait 1 frames
move 82 601
move 77 585
move 72 568
wait 1 frames
move 67 552
move 62 536
move 78 537
wait 1 frames
move 94 539
move 110 540
move 129 538
wait 1 frames
move 148 536
move 167 534
move 188 534
wait 1 frames
move 209 533
move 228 535
move 246 538
wait 1 frames
move 265 540
move 288 538
move 311 535
wait 1 frames
move 330 535
move 350 535
move 369 535
wait 1 frames
move 386 535
move 404 535
move 421 535
wait 1 frames
move 438 535
move 456 536
move 473 536
wait 1 frames
move 496 535
move 520 534
move 537 534
wait 1 frames
move 553 533
move 570 533
move 587 533
wait 1 frames
move 603 532
shot mehndi_07_half_painted_hand.png
move 620 532
move 616 515
wait 1 frames
move 612 499
move 608 482
move 604 466
wait 1 frames
move 600 449
move 583 449
move 566 449
wait 1 frames
move 549 449
move 532 450
move 514 451
wait 1 frames
move 497 452
move 480 450
move 462 448
wait 1 frames
move 445 446
move 427 446
move 410 447
wait 1 frames
move 392 447
move 369 450
move 346 453
wait 1 frames
move 329 453
move 312 452
move 295 452
wait 1 frames
move 278 452
move 260 453
move 243 453
wait 1 frames
move 225 450
move 207 446
move 189 443
wait 1 frames
move 172 445
move 156 448
move 139 450
wait 1 frames
move 121 448
move 102 447
move 84 445
wait 1 frames
move 80 429
move 75 413
move 71 396
wait 1 frames
move 66 380
move 62 364
move 81 365
wait 1 frames
move 100 366
move 119 367
move 135 364
wait 1 frames
move 151 360
move 167 357
move 183 359
wait 1 frames
move 200 360
move 216 362
move 233 363
wait 1 frames
move 249 365
move 266 366
move 290 365
wait 1 frames
move 313 364
move 329 362
move 346 360
wait 1 frames
move 362 358
move 382 359
move 401 359
wait 1 frames
move 421 360
move 438 359
move 455 358
wait 1 frames
move 472 357
move 493 360
move 514 364
wait 1 frames
move 531 364
move 547 363
move 564 363
wait 1 frames
move 583 363
move 601 362
move 620 362
wait 1 frames
move 614 345
move 608 328
move 603 311
wait 1 frames
move 597 294
move 591 277
move 574 275
wait 1 frames
move 556 274
move 539 272
move 522 273
wait 1 frames
move 504 273
move 487 274
move 466 277
wait 1 frames
move 446 280
move 426 277
move 407 275
wait 1 frames
move 387 272
move 367 272
move 347 271
wait 1 frames
move 326 270
move 306 270
move 285 269
wait 1 frames
move 269 273
move 254 277
move 238 281
wait 1 frames
move 222 279
move 206 276
move 190 274
wait 1 frames
move 173 275
move 157 275
move 140 276
wait 1 frames
move 123 274
move 107 271
move 90 269
wait 1 frames
move 106 268
move 122 267
move 138 266
wait 1 frames
move 154 266
move 170 265
move 186 264
wait 1 frames
move 202 263
move 218 262
move 235 261
wait 1 frames
move 251 261
move 267 260
move 283 259
wait 1 frames
move 299 258
move 315 257
move 331 256
wait 1 frames
move 347 255
move 363 255
move 379 254
wait 1 frames
move 395 253
move 411 252
move 427 251
wait 1 frames
move 443 250
move 459 249
move 475 249
wait 1 frames
move 492 248
move 508 247
move 524 246
wait 1 frames
move 540 245
move 556 244
move 572 244
wait 1 frames
move 588 243
move 604 242
move 620 241
wait 1 frames
move 620 223
move 620 205
move 620 187
wait 1 frames
move 603 186
move 586 186
move 569 185
wait 1 frames
move 551 187
move 534 188
move 516 190
wait 1 frames
move 494 188
move 472 187
move 452 188
wait 1 frames
move 432 190
move 412 191
move 390 192
wait 1 frames
move 368 194
move 344 190
move 321 185
wait 1 frames
move 303 188
move 286 190
move 268 193
wait 1 frames
move 249 191
move 230 189
move 211 187
wait 1 frames
move 194 189
move 176 192
move 159 194
wait 1 frames
move 136 188
move 113 183
move 96 184
wait 1 frames
move 79 184
move 62 185
move 67 168
wait 1 frames
move 72 152
move 76 135
move 81 119
wait 1 frames
move 86 102
move 108 102
move 129 102
wait 1 frames
move 147 102
move 164 102
move 182 102
wait 1 frames
move 204 102
move 225 102
move 241 102
wait 1 frames
move 258 102
move 274 102
up 274 102
expect new sound "particle1.mp3"
expect sound "spreading mask.mp3"
wait 1.0
# The lemon dab.
down "MahendiView_Ptool4.png"
move 46 893
move 69 892
move 92 890
wait 1 frames
move 109 891
move 127 891
move 144 892
wait 1 frames
move 162 892
move 180 891
move 198 891
wait 1 frames
move 222 892
move 245 893
move 264 893
wait 1 frames
move 282 893
move 301 893
move 322 893
wait 1 frames
move 344 893
move 362 892
move 381 891
wait 1 frames
move 399 890
move 417 891
move 435 892
wait 1 frames
move 453 893
move 469 893
move 486 893
wait 1 frames
move 502 893
move 524 893
move 547 893
wait 1 frames
move 565 893
move 582 893
move 600 893
wait 1 frames
move 583 892
move 567 890
move 550 889
wait 1 frames
move 534 888
move 517 886
move 501 885
wait 1 frames
move 484 884
move 468 882
move 451 881
wait 1 frames
move 434 880
move 418 878
move 401 877
wait 1 frames
move 385 876
move 368 875
move 352 873
wait 1 frames
move 335 872
move 318 871
move 302 869
wait 1 frames
move 285 868
move 269 867
move 252 865
wait 1 frames
move 236 864
move 219 863
move 203 861
wait 1 frames
move 186 860
move 164 864
move 145 864
wait 1 frames
move 126 864
move 106 862
move 86 861
wait 1 frames
move 92 843
move 99 825
move 117 808
wait 1 frames
move 136 809
move 155 811
move 174 812
wait 1 frames
move 196 812
move 219 811
move 235 811
wait 1 frames
move 251 810
move 267 810
move 285 809
wait 1 frames
move 303 808
move 320 808
move 338 807
wait 1 frames
move 356 806
move 374 805
move 391 806
wait 1 frames
move 409 807
move 426 808
move 446 807
wait 1 frames
move 467 806
move 485 807
move 502 808
wait 1 frames
move 520 808
move 538 809
move 555 810
wait 1 frames
move 573 811
move 550 807
move 528 803
wait 1 frames
move 511 803
move 494 803
move 476 802
wait 1 frames
move 459 802
move 442 802
move 425 802
wait 1 frames
move 408 802
move 391 802
move 374 802
wait 1 frames
move 356 801
move 339 801
move 322 801
wait 1 frames
move 305 801
move 288 801
move 271 801
wait 1 frames
move 254 801
move 237 801
move 220 801
wait 1 frames
move 203 801
move 186 802
move 169 802
wait 1 frames
move 152 802
move 135 802
move 118 802
wait 1 frames
move 101 802
move 84 802
move 67 802
wait 1 frames
move 62 786
move 57 770
move 52 753
wait 1 frames
move 47 737
move 42 721
move 58 722
wait 1 frames
move 74 724
move 90 725
move 109 723
wait 1 frames
move 128 721
move 147 719
move 168 718
wait 1 frames
move 189 718
move 208 720
move 226 723
wait 1 frames
move 245 725
move 268 722
move 291 720
wait 1 frames
move 310 720
move 330 720
move 349 720
wait 1 frames
move 366 720
move 384 720
move 401 720
wait 1 frames
move 418 720
move 436 721
move 453 721
wait 1 frames
move 476 720
move 500 719
move 517 719
wait 1 frames
move 533 718
move 550 718
move 567 718
wait 1 frames
move 583 717
move 600 717
move 596 700
wait 1 frames
move 592 684
move 588 667
move 584 651
wait 1 frames
move 580 634
move 563 634
move 546 634
wait 1 frames
move 529 634
move 512 635
move 494 636
wait 1 frames
move 477 637
move 460 635
move 442 633
wait 1 frames
move 425 631
move 407 631
move 390 632
wait 1 frames
move 372 632
move 349 635
move 326 638
wait 1 frames
move 309 638
move 292 637
move 275 637
wait 1 frames
move 258 637
move 240 638
move 223 638
wait 1 frames
move 205 635
move 187 631
move 169 628
wait 1 frames
move 152 630
move 136 633
move 119 635
wait 1 frames
move 101 633
move 82 632
move 64 630
wait 1 frames
move 60 614
move 55 598
move 51 581
wait 1 frames
move 46 565
move 42 549
move 61 550
wait 1 frames
move 80 551
move 99 552
move 115 549
wait 1 frames
move 131 545
move 147 542
move 163 544
wait 1 frames
move 180 545
move 196 547
move 213 548
wait 1 frames
move 229 550
move 246 551
move 270 550
wait 1 frames
move 293 549
move 309 547
move 326 545
wait 1 frames
move 342 543
move 362 544
move 381 544
wait 1 frames
move 401 545
move 418 544
move 435 543
wait 1 frames
move 452 542
move 473 546
move 494 549
wait 1 frames
move 511 549
move 527 548
move 544 548
wait 1 frames
move 563 548
move 581 547
move 600 547
wait 1 frames
move 594 530
move 588 513
move 583 496
wait 1 frames
move 577 479
move 571 462
move 554 460
wait 1 frames
move 536 459
move 519 457
move 502 458
wait 1 frames
move 484 458
move 467 459
move 446 462
wait 1 frames
move 426 465
move 406 462
move 387 460
wait 1 frames
move 367 457
move 347 456
move 327 456
wait 1 frames
move 306 455
move 286 455
move 265 454
wait 1 frames
move 249 458
move 234 462
move 218 466
wait 1 frames
move 202 464
move 186 461
move 170 459
wait 1 frames
move 153 460
move 137 460
move 120 461
wait 1 frames
move 103 459
move 87 456
move 70 454
wait 1 frames
move 86 453
move 102 452
move 118 451
wait 1 frames
move 134 451
move 150 450
move 166 449
wait 1 frames
move 182 448
move 198 447
move 215 446
wait 1 frames
move 231 446
move 247 445
move 263 444
wait 1 frames
move 279 443
move 295 442
move 311 441
wait 1 frames
move 327 440
move 343 440
move 359 439
wait 1 frames
move 375 438
move 391 437
move 407 436
wait 1 frames
move 423 435
move 439 434
move 455 434
wait 1 frames
move 472 433
move 488 432
move 504 431
wait 1 frames
move 520 430
move 536 429
move 552 429
wait 1 frames
move 568 428
move 584 427
move 600 426
wait 1 frames
move 600 408
move 600 390
move 600 372
wait 1 frames
move 583 371
move 566 371
move 549 370
wait 1 frames
move 531 372
move 514 373
move 496 375
wait 1 frames
move 474 374
move 452 372
move 432 373
wait 1 frames
move 412 375
move 392 376
move 370 378
wait 1 frames
move 348 379
move 324 374
move 301 370
wait 1 frames
move 283 373
move 266 375
move 248 378
wait 1 frames
move 229 376
move 210 374
move 191 372
wait 1 frames
move 174 374
move 156 377
move 139 379
wait 1 frames
move 116 374
move 93 368
move 76 369
wait 1 frames
move 59 369
move 42 370
move 47 353
wait 1 frames
move 52 337
move 56 320
move 61 304
wait 1 frames
move 66 287
move 88 287
move 109 287
wait 1 frames
move 127 287
move 144 287
move 162 287
wait 1 frames
move 184 287
move 205 287
move 221 287
wait 1 frames
move 238 287
move 254 287
up 254 287
expect new sound "particle1.mp3"
wait 2.3
# The final colour.
down "MahendiView_Ptool6.png"
move 46 893
move 69 892
move 92 890
wait 1 frames
move 109 891
move 127 891
move 144 892
wait 1 frames
move 162 892
move 180 891
move 198 891
wait 1 frames
move 222 892
move 245 893
move 264 893
wait 1 frames
move 282 893
move 301 893
move 322 893
wait 1 frames
move 344 893
move 362 892
move 381 891
wait 1 frames
move 399 890
move 417 891
move 435 892
wait 1 frames
move 453 893
move 469 893
move 486 893
wait 1 frames
move 502 893
move 524 893
move 547 893
wait 1 frames
move 565 893
move 582 893
move 600 893
wait 1 frames
move 583 892
move 567 890
move 550 889
wait 1 frames
move 534 888
move 517 886
move 501 885
wait 1 frames
move 484 884
move 468 882
move 451 881
wait 1 frames
move 434 880
move 418 878
move 401 877
wait 1 frames
move 385 876
move 368 875
move 352 873
wait 1 frames
move 335 872
move 318 871
move 302 869
wait 1 frames
move 285 868
move 269 867
move 252 865
wait 1 frames
move 236 864
move 219 863
move 203 861
wait 1 frames
move 186 860
move 164 864
move 145 864
wait 1 frames
move 126 864
move 106 862
move 86 861
wait 1 frames
move 92 843
move 99 825
move 117 808
wait 1 frames
move 136 809
move 155 811
move 174 812
wait 1 frames
move 196 812
move 219 811
move 235 811
wait 1 frames
move 251 810
move 267 810
move 285 809
wait 1 frames
move 303 808
move 320 808
move 338 807
wait 1 frames
move 356 806
move 374 805
move 391 806
wait 1 frames
move 409 807
move 426 808
move 446 807
wait 1 frames
move 467 806
move 485 807
move 502 808
wait 1 frames
move 520 808
move 538 809
move 555 810
wait 1 frames
move 573 811
move 550 807
move 528 803
wait 1 frames
move 511 803
move 494 803
move 476 802
wait 1 frames
move 459 802
move 442 802
move 425 802
wait 1 frames
move 408 802
move 391 802
move 374 802
wait 1 frames
move 356 801
move 339 801
move 322 801
wait 1 frames
move 305 801
move 288 801
move 271 801
wait 1 frames
move 254 801
move 237 801
move 220 801
wait 1 frames
move 203 801
move 186 802
move 169 802
wait 1 frames
move 152 802
move 135 802
move 118 802
wait 1 frames
move 101 802
move 84 802
move 67 802
wait 1 frames
move 62 786
move 57 770
move 52 753
wait 1 frames
move 47 737
move 42 721
move 58 722
wait 1 frames
move 74 724
move 90 725
move 109 723
wait 1 frames
move 128 721
move 147 719
move 168 718
wait 1 frames
move 189 718
move 208 720
move 226 723
wait 1 frames
move 245 725
move 268 722
move 291 720
wait 1 frames
move 310 720
move 330 720
move 349 720
wait 1 frames
move 366 720
move 384 720
move 401 720
wait 1 frames
move 418 720
move 436 721
move 453 721
wait 1 frames
move 476 720
move 500 719
move 517 719
wait 1 frames
move 533 718
move 550 718
move 567 718
wait 1 frames
move 583 717
move 600 717
move 596 700
wait 1 frames
move 592 684
move 588 667
move 584 651
wait 1 frames
move 580 634
move 563 634
move 546 634
wait 1 frames
move 529 634
move 512 635
move 494 636
wait 1 frames
move 477 637
move 460 635
move 442 633
wait 1 frames
move 425 631
move 407 631
move 390 632
wait 1 frames
move 372 632
move 349 635
move 326 638
wait 1 frames
move 309 638
move 292 637
move 275 637
wait 1 frames
move 258 637
move 240 638
move 223 638
wait 1 frames
move 205 635
move 187 631
move 169 628
wait 1 frames
move 152 630
move 136 633
move 119 635
wait 1 frames
move 101 633
move 82 632
move 64 630
wait 1 frames
move 60 614
move 55 598
move 51 581
wait 1 frames
move 46 565
move 42 549
move 61 550
wait 1 frames
move 80 551
move 99 552
move 115 549
wait 1 frames
move 131 545
move 147 542
move 163 544
wait 1 frames
move 180 545
move 196 547
move 213 548
wait 1 frames
move 229 550
move 246 551
move 270 550
wait 1 frames
move 293 549
move 309 547
move 326 545
wait 1 frames
move 342 543
move 362 544
move 381 544
wait 1 frames
move 401 545
move 418 544
move 435 543
wait 1 frames
move 452 542
move 473 546
move 494 549
wait 1 frames
move 511 549
move 527 548
move 544 548
wait 1 frames
move 563 548
move 581 547
move 600 547
wait 1 frames
move 594 530
move 588 513
move 583 496
wait 1 frames
move 577 479
move 571 462
move 554 460
wait 1 frames
move 536 459
move 519 457
move 502 458
wait 1 frames
move 484 458
move 467 459
move 446 462
wait 1 frames
move 426 465
move 406 462
move 387 460
wait 1 frames
move 367 457
move 347 456
move 327 456
wait 1 frames
move 306 455
move 286 455
move 265 454
wait 1 frames
move 249 458
move 234 462
move 218 466
wait 1 frames
move 202 464
move 186 461
move 170 459
wait 1 frames
move 153 460
move 137 460
move 120 461
wait 1 frames
move 103 459
move 87 456
move 70 454
wait 1 frames
move 86 453
move 102 452
move 118 451
wait 1 frames
move 134 451
move 150 450
move 166 449
wait 1 frames
move 182 448
move 198 447
move 215 446
wait 1 frames
move 231 446
move 247 445
move 263 444
wait 1 frames
move 279 443
move 295 442
move 311 441
wait 1 frames
move 327 440
move 343 440
move 359 439
wait 1 frames
move 375 438
move 391 437
move 407 436
wait 1 frames
move 423 435
move 439 434
move 455 434
wait 1 frames
move 472 433
move 488 432
move 504 431
wait 1 frames
move 520 430
move 536 429
move 552 429
wait 1 frames
move 568 428
move 584 427
move 600 426
wait 1 frames
move 600 408
move 600 390
move 600 372
wait 1 frames
move 583 371
move 566 371
move 549 370
wait 1 frames
move 531 372
move 514 373
move 496 375
wait 1 frames
move 474 374
move 452 372
move 432 373
wait 1 frames
move 412 375
move 392 376
move 370 378
wait 1 frames
move 348 379
move 324 374
move 301 370
wait 1 frames
move 283 373
move 266 375
move 248 378
wait 1 frames
move 229 376
move 210 374
move 191 372
wait 1 frames
move 174 374
move 156 377
move 139 379
wait 1 frames
move 116 374
move 93 368
move 76 369
wait 1 frames
move 59 369
move 42 370
move 47 353
wait 1 frames
move 52 337
move 56 320
move 61 304
wait 1 frames
move 66 287
move 88 287
move 109 287
wait 1 frames
move 127 287
move 144 287
move 162 287
wait 1 frames
move 184 287
move 205 287
move 221 287
wait 1 frames
move 238 287
move 254 287
up 254 287
expect new sound "particle1.mp3"
wait 2.2
expect new sound "Ending sparkle.mp3"
expect sound "laugh.mp3"
shot mehndi_08_final_colour_hand.png
expect setting Complete3 int 1
expect setting levelNum4 int 1
expect setting isHandDone bool true
# The unlock bought before the first mehndi completion lasts only until it: the leg starts locked.
expect setting MahendiLockedItem1 bool false
# Next leads on to the leg, through the paste making again.
wait 0.5
tap "next.png"
expect new sound "TapButton.mp3"
wait 1.3
expect scene MahendiMacking

# ==== Level 4, the mehndi on the leg ====
expect no dialog

# The skip button: a rewarded video hands straight over to the application.
wait 0.5
tap "skip.png"
expect new sound "TapButton.mp3"
expect dialog "watch video to skip mehndi making process"
dialog positive
wait 2.5
expect scene MahendiView
expect sound "sfx_panel entry.mp3"

# ---- The application ----
wait 1.6
# The shower: 300 moves over the limb wash it (on a tall screen the tray sits lower, so more of the drag
# is spent below the limb).
drag "MahendiView_Ptool1.png" 320 600 5 400
expect sound "Spa_shower.mp3"
shot mehndi_05_washed_leg.png
wait 0.5
# The towel wipes the drops; the 80th ends the drying.
down "MahendiView_Ptool2.png"
move 66 1051
move 86 1046
move 107 1040
wait 1 frames
move 126 1042
move 145 1044
move 174 1050
wait 1 frames
move 196 1051
move 214 1047
move 232 1043
wait 1 frames
move 250 1039
move 268 1045
move 286 1051
wait 1 frames
move 306 1051
move 327 1051
move 347 1051
wait 1 frames
move 363 1051
move 380 1051
move 396 1051
wait 1 frames
move 416 1050
move 436 1049
move 456 1048
wait 1 frames
move 476 1049
move 496 1050
move 516 1051
wait 1 frames
move 533 1051
move 550 1051
move 567 1051
wait 1 frames
move 551 1049
move 535 1047
move 519 1044
wait 1 frames
move 503 1042
move 487 1040
move 471 1038
wait 1 frames
move 455 1036
move 439 1033
move 423 1031
wait 1 frames
move 407 1029
move 391 1027
move 375 1024
wait 1 frames
move 359 1022
move 343 1020
move 327 1018
wait 1 frames
move 311 1016
move 295 1013
move 279 1011
wait 1 frames
move 263 1009
move 247 1007
move 231 1004
wait 1 frames
move 215 1002
move 199 1000
move 183 998
wait 1 frames
move 167 996
move 151 993
move 135 991
wait 1 frames
move 119 989
move 104 976
move 88 964
wait 1 frames
move 109 964
move 130 963
move 151 963
wait 1 frames
move 168 961
move 185 958
move 202 956
wait 1 frames
move 221 958
move 239 960
move 258 962
wait 1 frames
move 278 964
move 299 965
move 319 967
wait 1 frames
move 336 966
move 353 966
move 370 965
wait 1 frames
move 388 965
move 406 965
move 424 965
wait 1 frames
move 444 962
move 463 958
move 483 955
wait 1 frames
move 503 957
move 522 958
move 542 960
wait 1 frames
move 546 942
move 550 925
move 554 907
wait 1 frames
move 558 890
move 562 872
move 545 873
wait 1 frames
move 528 875
move 511 876
move 491 874
wait 1 frames
move 470 871
move 450 869
move 434 869
wait 1 frames
move 418 870
move 402 870
move 381 872
wait 1 frames
move 360 875
move 339 877
move 320 875
wait 1 frames
move 302 874
move 283 872
move 265 873
wait 1 frames
move 246 874
move 228 875
move 212 873
wait 1 frames
move 195 870
move 179 868
move 162 869
wait 1 frames
move 146 870
move 129 870
move 112 871
wait 1 frames
move 89 872
move 66 873
move 71 855
wait 1 frames
move 77 837
move 82 818
move 88 800
wait 1 frames
move 93 782
move 112 782
move 131 781
wait 1 frames
move 150 781
move 169 781
move 189 782
wait 1 frames
move 208 782
move 225 781
move 242 781
wait 1 frames
move 259 780
move 278 780
move 297 780
wait 1 frames
move 316 780
move 335 779
move 353 779
wait 1 frames
move 372 778
move 389 778
move 406 777
wait 1 frames
move 423 777
move 443 779
move 464 781
wait 1 frames
move 484 783
move 502 781
move 521 778
wait 1 frames
move 539 776
move 545 760
move 550 744
wait 1 frames
move 556 728
move 561 712
move 567 696
wait 1 frames
move 548 695
move 529 694
move 510 693
wait 1 frames
move 493 693
move 477 692
move 460 692
wait 1 frames
move 441 692
move 422 692
move 403 692
wait 1 frames
move 384 693
move 365 694
move 346 695
wait 1 frames
move 327 693
move 308 690
move 289 688
wait 1 frames
move 270 689
move 250 689
move 231 690
wait 1 frames
move 214 692
move 196 694
move 179 696
wait 1 frames
move 160 696
move 142 695
move 123 695
wait 1 frames
move 104 695
move 84 696
move 65 696
wait 1 frames
move 70 679
move 75 663
move 80 646
wait 1 frames
move 84 629
move 89 613
move 94 596
wait 1 frames
move 112 598
move 130 599
move 148 601
wait 1 frames
move 167 602
move 185 604
move 204 605
wait 1 frames
move 221 605
move 238 604
move 255 604
wait 1 frames
move 273 602
move 292 600
move 310 598
wait 1 frames
move 326 598
move 342 598
move 358 599
wait 1 frames
move 374 599
move 393 598
move 412 597
wait 1 frames
move 431 596
move 447 598
move 463 601
wait 1 frames
move 479 603
move 497 603
move 515 602
wait 1 frames
move 533 602
move 538 587
move 542 571
wait 1 frames
move 547 556
move 552 541
move 556 525
wait 1 frames
move 561 510
move 538 513
move 514 516
wait 1 frames
move 498 514
move 482 512
move 466 510
wait 1 frames
move 450 508
move 427 508
move 404 507
wait 1 frames
move 387 506
move 370 506
move 354 506
wait 1 frames
move 337 505
move 320 509
move 302 513
wait 1 frames
move 285 517
move 267 515
move 249 512
wait 1 frames
move 231 510
move 213 511
move 194 511
wait 1 frames
move 176 512
move 157 510
move 139 507
wait 1 frames
move 120 505
move 102 507
move 85 509
wait 1 frames
move 67 511
move 83 508
move 99 506
wait 1 frames
move 115 503
move 131 501
move 147 498
wait 1 frames
move 164 496
move 180 493
move 196 491
wait 1 frames
move 212 488
move 228 486
move 244 483
wait 1 frames
move 260 481
move 276 478
move 292 476
wait 1 frames
move 308 473
move 325 471
move 341 468
wait 1 frames
move 357 466
move 373 463
move 389 461
wait 1 frames
move 405 458
move 422 454
move 439 450
wait 1 frames
move 456 446
move 473 442
move 490 439
wait 1 frames
move 507 435
move 524 431
move 541 427
wait 1 frames
move 523 424
move 506 420
move 488 417
wait 1 frames
move 469 420
move 449 422
move 430 425
wait 1 frames
move 409 423
move 388 421
move 367 419
wait 1 frames
move 348 422
move 329 424
move 310 427
wait 1 frames
move 293 423
move 275 419
move 258 415
wait 1 frames
move 239 416
move 219 416
move 200 417
wait 1 frames
move 181 419
move 162 421
move 143 423
wait 1 frames
move 124 421
move 104 420
move 85 418
wait 1 frames
move 80 401
move 76 384
move 71 367
wait 1 frames
move 67 350
move 62 333
move 82 332
wait 1 frames
move 102 330
move 122 329
move 138 330
wait 1 frames
move 155 331
move 171 332
move 191 330
wait 1 frames
move 210 329
move 230 327
move 249 328
wait 1 frames
move 267 329
move 286 330
move 305 330
wait 1 frames
move 324 331
move 343 331
move 361 330
wait 1 frames
move 378 330
move 396 329
move 417 329
wait 1 frames
move 438 328
move 459 328
move 477 327
wait 1 frames
move 494 326
move 512 325
move 530 326
wait 1 frames
move 549 328
move 567 329
move 551 326
wait 1 frames
move 535 323
move 519 320
move 503 317
wait 1 frames
move 487 314
move 471 311
move 455 307
wait 1 frames
move 439 304
move 423 301
move 407 298
wait 1 frames
move 391 295
move 375 292
move 359 289
wait 1 frames
move 343 286
move 327 283
move 311 280
wait 1 frames
move 295 277
move 279 274
move 263 271
wait 1 frames
move 247 268
move 231 264
move 215 261
wait 1 frames
move 199 258
move 183 255
move 167 252
wait 1 frames
move 151 249
move 135 246
move 117 244
wait 1 frames
move 100 243
move 82 241
up 82 241
expect sound "sfx_towel_rub.mp3"
wait 2.3
# The design panel is open.
shot mehndi_06_designs_leg.png
tap "MahendiView_PanelThumbLeg3.png"
expect new sound "TapButton.mp3"
wait 2.3
expect new sound "sfx_panel entry.mp3"
# The paste cone: its nozzle is 235 above the finger.
down "MahendiView_Ptool3.png"
move 86 866
move 106 860
move 127 855
wait 1 frames
move 146 857
move 165 859
move 194 865
wait 1 frames
move 216 866
move 234 862
move 252 858
wait 1 frames
move 270 854
move 288 860
move 306 866
wait 1 frames
move 326 866
move 347 866
move 367 866
wait 1 frames
move 383 866
move 400 866
move 416 866
wait 1 frames
move 436 865
move 456 864
move 476 863
wait 1 frames
move 496 864
move 516 865
move 536 866
wait 1 frames
move 553 866
move 570 866
move 587 866
wait 1 frames
move 571 864
move 555 862
move 539 859
wait 1 frames
move 523 857
move 507 855
move 491 853
wait 1 frames
move 475 850
move 459 848
move 443 846
wait 1 frames
move 427 844
move 411 842
move 395 839
wait 1 frames
move 379 837
move 363 835
move 347 833
wait 1 frames
move 331 831
move 315 828
move 299 826
wait 1 frames
move 283 824
move 267 822
move 251 820
wait 1 frames
move 235 817
move 219 815
move 203 813
wait 1 frames
move 187 811
move 171 808
move 155 806
wait 1 frames
move 139 804
move 124 792
move 108 779
wait 1 frames
move 129 779
move 150 778
move 171 778
wait 1 frames
move 188 776
move 205 773
move 222 771
wait 1 frames
move 241 773
move 259 775
move 278 777
wait 1 frames
move 298 779
move 319 780
move 339 782
wait 1 frames
move 356 781
move 373 781
move 390 780
wait 1 frames
move 408 780
move 426 780
move 444 780
wait 1 frames
move 464 777
move 483 773
move 503 770
wait 1 frames
move 523 772
move 542 773
move 562 775
wait 1 frames
move 566 757
move 570 740
move 574 722
wait 1 frames
move 578 705
move 582 687
move 565 688
wait 1 frames
move 548 690
move 531 691
move 511 689
wait 1 frames
move 490 686
move 470 684
move 454 684
wait 1 frames
move 438 685
move 422 685
move 401 687
wait 1 frames
move 380 690
move 359 692
move 340 690
wait 1 frames
move 322 689
move 303 687
move 285 688
wait 1 frames
move 266 689
move 248 690
move 232 688
wait 1 frames
move 215 685
move 199 683
move 182 684
wait 1 frames
move 166 684
move 149 685
move 132 686
wait 1 frames
move 109 687
move 86 688
move 91 670
wait 1 frames
move 97 652
move 102 633
move 108 615
wait 1 frames
move 113 597
move 132 597
move 151 596
wait 1 frames
move 170 596
move 189 596
move 209 597
wait 1 frames
move 228 597
move 245 596
move 262 596
wait 1 frames
move 279 595
move 298 595
move 317 595
wait 1 frames
move 336 595
move 355 594
move 373 594
wait 1 frames
move 392 593
move 409 593
move 426 592
wait 1 frames
move 443 592
move 463 594
move 484 596
wait 1 frames
move 504 598
move 522 596
move 541 593
wait 1 frames
move 559 591
move 565 575
move 570 559
wait 1 frames
move 576 543
move 581 527
move 587 511
wait 1 frames
move 568 510
move 549 509
move 530 508
wait 1 frames
move 513 508
move 497 507
move 480 507
wait 1 frames
move 461 507
move 442 507
move 423 507
wait 1 frames
move 404 508
move 385 509
move 366 510
wait 1 frames
shot mehndi_07_half_painted_leg.png
move 347 508
move 328 505
move 309 503
wait 1 frames
move 290 504
move 270 504
move 251 505
wait 1 frames
move 234 507
move 216 509
move 199 511
wait 1 frames
move 180 511
move 162 510
move 143 510
wait 1 frames
move 124 510
move 104 511
move 85 511
wait 1 frames
move 90 494
move 95 478
move 100 461
wait 1 frames
move 104 444
move 109 428
move 114 411
wait 1 frames
move 132 413
move 150 414
move 168 416
wait 1 frames
move 187 417
move 205 419
move 224 420
wait 1 frames
move 241 420
move 258 419
move 275 419
wait 1 frames
move 293 417
move 312 415
move 330 413
wait 1 frames
move 346 413
move 362 414
move 378 414
wait 1 frames
move 394 414
move 413 413
move 432 412
wait 1 frames
move 451 411
move 467 413
move 483 416
wait 1 frames
move 499 418
move 517 418
move 535 417
wait 1 frames
move 553 417
move 558 402
move 562 386
wait 1 frames
move 567 371
move 572 356
move 576 340
wait 1 frames
move 581 325
move 558 328
move 534 331
wait 1 frames
move 518 329
move 502 327
move 486 325
wait 1 frames
move 470 323
move 447 322
move 424 322
wait 1 frames
move 407 322
move 390 321
move 374 320
wait 1 frames
move 357 320
move 340 324
move 322 328
wait 1 frames
move 305 332
move 287 330
move 269 327
wait 1 frames
move 251 325
move 233 326
move 214 326
wait 1 frames
move 196 327
move 177 325
move 159 322
wait 1 frames
move 140 320
move 122 322
move 105 324
wait 1 frames
move 87 326
move 103 323
move 119 321
wait 1 frames
move 135 318
move 151 316
move 167 313
wait 1 frames
move 184 311
move 200 308
move 216 306
wait 1 frames
move 232 303
move 248 301
move 264 298
wait 1 frames
move 280 296
move 296 293
move 312 291
wait 1 frames
move 328 288
move 345 286
move 361 283
wait 1 frames
move 377 281
move 393 278
move 409 276
wait 1 frames
move 425 273
move 442 269
move 459 265
wait 1 frames
move 476 261
move 493 258
move 510 254
wait 1 frames
move 527 250
move 544 246
move 561 242
wait 1 frames
move 543 239
move 526 235
move 508 232
wait 1 frames
move 489 235
move 469 237
move 450 240
wait 1 frames
move 429 238
move 408 236
move 387 234
wait 1 frames
move 368 237
move 349 239
move 330 242
wait 1 frames
move 313 238
move 295 234
move 278 230
wait 1 frames
move 259 231
move 239 231
move 220 232
wait 1 frames
move 201 234
move 182 236
move 163 238
wait 1 frames
move 144 236
move 124 235
move 105 233
wait 1 frames
move 100 216
move 96 199
move 91 182
wait 1 frames
move 87 165
move 82 148
move 102 147
wait 1 frames
move 122 145
move 142 144
move 158 145
wait 1 frames
move 175 146
move 191 147
move 211 145
wait 1 frames
move 230 144
move 250 142
move 269 143
wait 1 frames
move 287 144
move 306 145
move 325 145
wait 1 frames
move 344 146
move 363 146
move 381 145
wait 1 frames
move 398 145
move 416 144
move 437 144
wait 1 frames
move 458 143
move 479 143
move 497 142
wait 1 frames
move 514 141
move 532 140
move 550 141
wait 1 frames
move 569 143
move 587 144
move 571 141
wait 1 frames
move 555 138
move 539 135
move 523 132
wait 1 frames
move 507 129
move 491 126
move 475 122
wait 1 frames
move 459 119
move 443 116
move 427 113
wait 1 frames
move 411 110
move 395 107
move 379 104
wait 1 frames
move 363 101
move 347 98
move 331 95
wait 1 frames
move 315 92
move 299 89
move 283 86
wait 1 frames
move 267 83
move 251 79
move 235 76
wait 1 frames
move 219 73
move 203 70
move 187 67
wait 1 frames
move 171 64
move 155 61
move 137 59
wait 1 frames
move 120 58
move 102 56
up 102 56
expect new sound "particle1.mp3"
expect sound "spreading mask.mp3"
wait 1.0
# The lemon dab.
down "MahendiView_Ptool4.png"
move 66 1051
move 86 1046
move 107 1040
wait 1 frames
move 126 1042
move 145 1044
move 174 1050
wait 1 frames
move 196 1051
move 214 1047
move 232 1043
wait 1 frames
move 250 1039
move 268 1045
move 286 1051
wait 1 frames
move 306 1051
move 327 1051
move 347 1051
wait 1 frames
move 363 1051
move 380 1051
move 396 1051
wait 1 frames
move 416 1050
move 436 1049
move 456 1048
wait 1 frames
move 476 1049
move 496 1050
move 516 1051
wait 1 frames
move 533 1051
move 550 1051
move 567 1051
wait 1 frames
move 551 1049
move 535 1047
move 519 1044
wait 1 frames
move 503 1042
move 487 1040
move 471 1038
wait 1 frames
move 455 1036
move 439 1033
move 423 1031
wait 1 frames
move 407 1029
move 391 1027
move 375 1024
wait 1 frames
move 359 1022
move 343 1020
move 327 1018
wait 1 frames
move 311 1016
move 295 1013
move 279 1011
wait 1 frames
move 263 1009
move 247 1007
move 231 1004
wait 1 frames
move 215 1002
move 199 1000
move 183 998
wait 1 frames
move 167 996
move 151 993
move 135 991
wait 1 frames
move 119 989
move 104 976
move 88 964
wait 1 frames
move 109 964
move 130 963
move 151 963
wait 1 frames
move 168 961
move 185 958
move 202 956
wait 1 frames
move 221 958
move 239 960
move 258 962
wait 1 frames
move 278 964
move 299 965
move 319 967
wait 1 frames
move 336 966
move 353 966
move 370 965
wait 1 frames
move 388 965
move 406 965
move 424 965
wait 1 frames
move 444 962
move 463 958
move 483 955
wait 1 frames
move 503 957
move 522 958
move 542 960
wait 1 frames
move 546 942
move 550 925
move 554 907
wait 1 frames
move 558 890
move 562 872
move 545 873
wait 1 frames
move 528 875
move 511 876
move 491 874
wait 1 frames
move 470 871
move 450 869
move 434 869
wait 1 frames
move 418 870
move 402 870
move 381 872
wait 1 frames
move 360 875
move 339 877
move 320 875
wait 1 frames
move 302 874
move 283 872
move 265 873
wait 1 frames
move 246 874
move 228 875
move 212 873
wait 1 frames
move 195 870
move 179 868
move 162 869
wait 1 frames
move 146 870
move 129 870
move 112 871
wait 1 frames
move 89 872
move 66 873
move 71 855
wait 1 frames
move 77 837
move 82 818
move 88 800
wait 1 frames
move 93 782
move 112 782
move 131 781
wait 1 frames
move 150 781
move 169 781
move 189 782
wait 1 frames
move 208 782
move 225 781
move 242 781
wait 1 frames
move 259 780
move 278 780
move 297 780
wait 1 frames
move 316 780
move 335 779
move 353 779
wait 1 frames
move 372 778
move 389 778
move 406 777
wait 1 frames
move 423 777
move 443 779
move 464 781
wait 1 frames
move 484 783
move 502 781
move 521 778
wait 1 frames
move 539 776
move 545 760
move 550 744
wait 1 frames
move 556 728
move 561 712
move 567 696
wait 1 frames
move 548 695
move 529 694
move 510 693
wait 1 frames
move 493 693
move 477 692
move 460 692
wait 1 frames
move 441 692
move 422 692
move 403 692
wait 1 frames
move 384 693
move 365 694
move 346 695
wait 1 frames
move 327 693
move 308 690
move 289 688
wait 1 frames
move 270 689
move 250 689
move 231 690
wait 1 frames
move 214 692
move 196 694
move 179 696
wait 1 frames
move 160 696
move 142 695
move 123 695
wait 1 frames
move 104 695
move 84 696
move 65 696
wait 1 frames
move 70 679
move 75 663
move 80 646
wait 1 frames
move 84 629
move 89 613
move 94 596
wait 1 frames
move 112 598
move 130 599
move 148 601
wait 1 frames
move 167 602
move 185 604
move 204 605
wait 1 frames
move 221 605
move 238 604
move 255 604
wait 1 frames
move 273 602
move 292 600
move 310 598
wait 1 frames
move 326 598
move 342 598
move 358 599
wait 1 frames
move 374 599
move 393 598
move 412 597
wait 1 frames
move 431 596
move 447 598
move 463 601
wait 1 frames
move 479 603
move 497 603
move 515 602
wait 1 frames
move 533 602
move 538 587
move 542 571
wait 1 frames
move 547 556
move 552 541
move 556 525
wait 1 frames
move 561 510
move 538 513
move 514 516
wait 1 frames
move 498 514
move 482 512
move 466 510
wait 1 frames
move 450 508
move 427 508
move 404 507
wait 1 frames
move 387 506
move 370 506
move 354 506
wait 1 frames
move 337 505
move 320 509
move 302 513
wait 1 frames
move 285 517
move 267 515
move 249 512
wait 1 frames
move 231 510
move 213 511
move 194 511
wait 1 frames
move 176 512
move 157 510
move 139 507
wait 1 frames
move 120 505
move 102 507
move 85 509
wait 1 frames
move 67 511
move 83 508
move 99 506
wait 1 frames
move 115 503
move 131 501
move 147 498
wait 1 frames
move 164 496
move 180 493
move 196 491
wait 1 frames
move 212 488
move 228 486
move 244 483
wait 1 frames
move 260 481
move 276 478
move 292 476
wait 1 frames
move 308 473
move 325 471
move 341 468
wait 1 frames
move 357 466
move 373 463
move 389 461
wait 1 frames
move 405 458
move 422 454
move 439 450
wait 1 frames
move 456 446
move 473 442
move 490 439
wait 1 frames
move 507 435
move 524 431
move 541 427
wait 1 frames
move 523 424
move 506 420
move 488 417
wait 1 frames
move 469 420
move 449 422
move 430 425
wait 1 frames
move 409 423
move 388 421
move 367 419
wait 1 frames
move 348 422
move 329 424
move 310 427
wait 1 frames
move 293 423
move 275 419
move 258 415
wait 1 frames
move 239 416
move 219 416
move 200 417
wait 1 frames
move 181 419
move 162 421
move 143 423
wait 1 frames
move 124 421
move 104 420
move 85 418
wait 1 frames
move 80 401
move 76 384
move 71 367
wait 1 frames
move 67 350
move 62 333
move 82 332
wait 1 frames
move 102 330
move 122 329
move 138 330
wait 1 frames
move 155 331
move 171 332
move 191 330
wait 1 frames
move 210 329
move 230 327
move 249 328
wait 1 frames
move 267 329
move 286 330
move 305 330
wait 1 frames
move 324 331
move 343 331
move 361 330
wait 1 frames
move 378 330
move 396 329
move 417 329
wait 1 frames
move 438 328
move 459 328
move 477 327
wait 1 frames
move 494 326
move 512 325
move 530 326
wait 1 frames
move 549 328
move 567 329
move 551 326
wait 1 frames
move 535 323
move 519 320
move 503 317
wait 1 frames
move 487 314
move 471 311
move 455 307
wait 1 frames
move 439 304
move 423 301
move 407 298
wait 1 frames
move 391 295
move 375 292
move 359 289
wait 1 frames
move 343 286
move 327 283
move 311 280
wait 1 frames
move 295 277
move 279 274
move 263 271
wait 1 frames
move 247 268
move 231 264
move 215 261
wait 1 frames
move 199 258
move 183 255
move 167 252
wait 1 frames
move 151 249
move 135 246
move 117 244
wait 1 frames
move 100 243
move 82 241
up 82 241
expect new sound "particle1.mp3"
wait 2.3
# The final colour.
down "MahendiView_Ptool6.png"
move 66 1051
move 86 1046
move 107 1040
wait 1 frames
move 126 1042
move 145 1044
move 174 1050
wait 1 frames
move 196 1051
move 214 1047
move 232 1043
wait 1 frames
move 250 1039
move 268 1045
move 286 1051
wait 1 frames
move 306 1051
move 327 1051
move 347 1051
wait 1 frames
move 363 1051
move 380 1051
move 396 1051
wait 1 frames
move 416 1050
move 436 1049
move 456 1048
wait 1 frames
move 476 1049
move 496 1050
move 516 1051
wait 1 frames
move 533 1051
move 550 1051
move 567 1051
wait 1 frames
move 551 1049
move 535 1047
move 519 1044
wait 1 frames
move 503 1042
move 487 1040
move 471 1038
wait 1 frames
move 455 1036
move 439 1033
move 423 1031
wait 1 frames
move 407 1029
move 391 1027
move 375 1024
wait 1 frames
move 359 1022
move 343 1020
move 327 1018
wait 1 frames
move 311 1016
move 295 1013
move 279 1011
wait 1 frames
move 263 1009
move 247 1007
move 231 1004
wait 1 frames
move 215 1002
move 199 1000
move 183 998
wait 1 frames
move 167 996
move 151 993
move 135 991
wait 1 frames
move 119 989
move 104 976
move 88 964
wait 1 frames
move 109 964
move 130 963
move 151 963
wait 1 frames
move 168 961
move 185 958
move 202 956
wait 1 frames
move 221 958
move 239 960
move 258 962
wait 1 frames
move 278 964
move 299 965
move 319 967
wait 1 frames
move 336 966
move 353 966
move 370 965
wait 1 frames
move 388 965
move 406 965
move 424 965
wait 1 frames
move 444 962
move 463 958
move 483 955
wait 1 frames
move 503 957
move 522 958
move 542 960
wait 1 frames
move 546 942
move 550 925
move 554 907
wait 1 frames
move 558 890
move 562 872
move 545 873
wait 1 frames
move 528 875
move 511 876
move 491 874
wait 1 frames
move 470 871
move 450 869
move 434 869
wait 1 frames
move 418 870
move 402 870
move 381 872
wait 1 frames
move 360 875
move 339 877
move 320 875
wait 1 frames
move 302 874
move 283 872
move 265 873
wait 1 frames
move 246 874
move 228 875
move 212 873
wait 1 frames
move 195 870
move 179 868
move 162 869
wait 1 frames
move 146 870
move 129 870
move 112 871
wait 1 frames
move 89 872
move 66 873
move 71 855
wait 1 frames
move 77 837
move 82 818
move 88 800
wait 1 frames
move 93 782
move 112 782
move 131 781
wait 1 frames
move 150 781
move 169 781
move 189 782
wait 1 frames
move 208 782
move 225 781
move 242 781
wait 1 frames
move 259 780
move 278 780
move 297 780
wait 1 frames
move 316 780
move 335 779
move 353 779
wait 1 frames
move 372 778
move 389 778
move 406 777
wait 1 frames
move 423 777
move 443 779
move 464 781
wait 1 frames
move 484 783
move 502 781
move 521 778
wait 1 frames
move 539 776
move 545 760
move 550 744
wait 1 frames
move 556 728
move 561 712
move 567 696
wait 1 frames
move 548 695
move 529 694
move 510 693
wait 1 frames
move 493 693
move 477 692
move 460 692
wait 1 frames
move 441 692
move 422 692
move 403 692
wait 1 frames
move 384 693
move 365 694
move 346 695
wait 1 frames
move 327 693
move 308 690
move 289 688
wait 1 frames
move 270 689
move 250 689
move 231 690
wait 1 frames
move 214 692
move 196 694
move 179 696
wait 1 frames
move 160 696
move 142 695
move 123 695
wait 1 frames
move 104 695
move 84 696
move 65 696
wait 1 frames
move 70 679
move 75 663
move 80 646
wait 1 frames
move 84 629
move 89 613
move 94 596
wait 1 frames
move 112 598
move 130 599
move 148 601
wait 1 frames
move 167 602
move 185 604
move 204 605
wait 1 frames
move 221 605
move 238 604
move 255 604
wait 1 frames
move 273 602
move 292 600
move 310 598
wait 1 frames
move 326 598
move 342 598
move 358 599
wait 1 frames
move 374 599
move 393 598
move 412 597
wait 1 frames
move 431 596
move 447 598
move 463 601
wait 1 frames
move 479 603
move 497 603
move 515 602
wait 1 frames
move 533 602
move 538 587
move 542 571
wait 1 frames
move 547 556
move 552 541
move 556 525
wait 1 frames
move 561 510
move 538 513
move 514 516
wait 1 frames
move 498 514
move 482 512
move 466 510
wait 1 frames
move 450 508
move 427 508
move 404 507
wait 1 frames
move 387 506
move 370 506
move 354 506
wait 1 frames
move 337 505
move 320 509
move 302 513
wait 1 frames
move 285 517
move 267 515
move 249 512
wait 1 frames
move 231 510
move 213 511
move 194 511
wait 1 frames
move 176 512
move 157 510
move 139 507
wait 1 frames
move 120 505
move 102 507
move 85 509
wait 1 frames
move 67 511
move 83 508
move 99 506
wait 1 frames
move 115 503
move 131 501
move 147 498
wait 1 frames
move 164 496
move 180 493
move 196 491
wait 1 frames
move 212 488
move 228 486
move 244 483
wait 1 frames
move 260 481
move 276 478
move 292 476
wait 1 frames
move 308 473
move 325 471
move 341 468
wait 1 frames
move 357 466
move 373 463
move 389 461
wait 1 frames
move 405 458
move 422 454
move 439 450
wait 1 frames
move 456 446
move 473 442
move 490 439
wait 1 frames
move 507 435
move 524 431
move 541 427
wait 1 frames
move 523 424
move 506 420
move 488 417
wait 1 frames
move 469 420
move 449 422
move 430 425
wait 1 frames
move 409 423
move 388 421
move 367 419
wait 1 frames
move 348 422
move 329 424
move 310 427
wait 1 frames
move 293 423
move 275 419
move 258 415
wait 1 frames
move 239 416
move 219 416
move 200 417
wait 1 frames
move 181 419
move 162 421
move 143 423
wait 1 frames
move 124 421
move 104 420
move 85 418
wait 1 frames
move 80 401
move 76 384
move 71 367
wait 1 frames
move 67 350
move 62 333
move 82 332
wait 1 frames
move 102 330
move 122 329
move 138 330
wait 1 frames
move 155 331
move 171 332
move 191 330
wait 1 frames
move 210 329
move 230 327
move 249 328
wait 1 frames
move 267 329
move 286 330
move 305 330
wait 1 frames
move 324 331
move 343 331
move 361 330
wait 1 frames
move 378 330
move 396 329
move 417 329
wait 1 frames
move 438 328
move 459 328
move 477 327
wait 1 frames
move 494 326
move 512 325
move 530 326
wait 1 frames
move 549 328
move 567 329
move 551 326
wait 1 frames
move 535 323
move 519 320
move 503 317
wait 1 frames
move 487 314
move 471 311
move 455 307
wait 1 frames
move 439 304
move 423 301
move 407 298
wait 1 frames
move 391 295
move 375 292
move 359 289
wait 1 frames
move 343 286
move 327 283
move 311 280
wait 1 frames
move 295 277
move 279 274
move 263 271
wait 1 frames
move 247 268
move 231 264
move 215 261
wait 1 frames
move 199 258
move 183 255
move 167 252
wait 1 frames
move 151 249
move 135 246
move 117 244
wait 1 frames
move 100 243
move 82 241
up 82 241
expect new sound "particle1.mp3"
wait 2.2
expect new sound "Ending sparkle.mp3"
expect sound "laugh.mp3"
shot mehndi_08_final_colour_leg.png
expect setting Complete4 int 1
expect setting levelNum5 int 1
expect setting isHandDone bool true
# Next: no interstitial is ready, so it fades straight to level 5, the hairstyle selection.
wait 0.5
tap "next.png"
expect new sound "TapButton.mp3"
wait 1.3
expect scene HairStyleSelection

# ==== Level 5, the hairstyle ====
wait 2.5
shot hair_01_selection.png

# Style 3, the lower left choice.
tap 168 342
expect new sound "particle1.mp3"
wait 1.8
expect scene HairStyleView

# A drag that starts beside the start dot draws nothing.
drag 150 704 238 489 0.4 24
wait 0.4
# A stroke that leaves the arrow for one move is lost, even though the finger comes back onto it.
down 239 704
move 239 650
move 600 650
move 238 560
move 238 489
up 238 489
expect log exactly "PopupPan[2]->setPosition(Vec2(238,489));"
wait 0.4

# stroke 1: A, turned 0
drag 239 704 238 489 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 2: A, turned 0
drag 325 527 324 312 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 3: B, turned 0
drag 347 656 269 498 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 4: B, turned 0
drag 284 553 206 395 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 5: A, turned 0
down 325 587
move 325 569
wait 1 frames
move 325 551
wait 1 frames
move 325 533
wait 1 frames
move 325 515
wait 1 frames
move 325 497
wait 1 frames
move 324 480
wait 1 frames
shot hair_02_half_stroke.png
move 324 462
wait 1 frames
move 324 444
wait 1 frames
move 324 426
wait 1 frames
move 324 408
wait 1 frames
move 324 390
wait 1 frames
move 324 372
wait 1 frames
up 324 372
expect new sound "particle1.mp3"
wait 0.4
# stroke 6: B, turned 0
drag 284 553 206 395 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 7: A, turned 0
drag 325 587 324 372 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 8: B, turned 0
drag 384 553 306 395 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 9: A, turned 180
drag 323 475 324 690 0.4 24
expect new sound "particle1.mp3"
wait 0.4

# The style is done: the next button shows and the main panel slides in.
expect setting Complete5 int 1
expect setting levelNum6 int 1
wait 1.5
shot hair_03_finished.png

# Category 1: item 1 goes on the hair with the selection frame and its four controls.
tap "HairStyleView_Thumb1_12.png"
expect new sound "TapButton.mp3"
wait 1.6
tap "HairStyleView_Thumb1_1.png"
expect new sound "TapButton.mp3"
wait 2 frames
shot hair_04_accessory_frame.png
# Turned by 10 degrees, scaled up to the limit 1.2 (a second tap does nothing), and down once.
tap 427 744
wait 0.5
tap 427 674
wait 0.5
tap 427 674
wait 0.5
tap 427 604
wait 0.5
# Item 2 is locked: a rewarded video opens the whole list, then it goes on top of item 1.
tap "HairStyleView_Thumb1_2.png"
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting HairstyleLockedItem1 float 1
tap "HairStyleView_Thumb1_2.png"
expect new sound "TapButton.mp3"
# The newest of the two is picked and dragged to the left.
drag 312 704 200 640 0.4 12
wait 0.3
# A touch up away from the controls hides the frame; the accessory stays.
tap 150 900
wait 0.3
tap "done.png"
wait 1.6

# Category 2: item 1 on, then deleted; item 3 on and dragged down a little.
tap "HairStyleView_Thumb2_9.png"
wait 1.6
tap "HairStyleView_Thumb2_1.png"
tap 435 660
expect new sound "TapButton.mp3"
tap "HairStyleView_Thumb2_3.png"
drag 320 550 330 400 0.4 12
wait 0.3
tap "done.png"
wait 1.6

# Category 3: the first accessory of the last category starts the celebration a second later.
tap "HairStyleView_Thumb3_2.png"
wait 1.6
tap "HairStyleView_Thumb3_1.png"
wait 1.2
expect new sound "Ending sparkle.mp3"
expect sound "laugh.mp3"
wait 0.4
shot hair_05_celebration.png
expect setting Complete5 int 1
expect setting levelNum6 int 1

# Next, with no interstitial: straight into level 6.
wait 0.5
tap "next.png"
expect new sound "TapButton.mp3"
wait 1.5
expect scene HaldiView

# ==== The game is killed in the haldi and launched again on the same data folder ====
restart
expect scene LoadingScreen
wait 7.2
expect scene MainScreen
expect setting Complete1 int 1
expect setting Complete2 int 1
expect setting Complete3 int 1
expect setting Complete4 int 1
expect setting Complete5 int 1
expect setting levelNum6 int 1
wait 2.5
tap 408 288
wait 1.7
expect scene LevelScreen
wait 2.2
shot full_restarted_levels.png
# The strip has glided back to level 1: a slow drag of five levels, held still before the lift, brings
# level 6, open, where it goes straight in with no interstitial.
down 600 600
wait 2 frames
move 539 600
wait 2 frames
move 477 600
wait 2 frames
move 416 600
wait 2 frames
move 354 600
wait 2 frames
move 293 600
wait 2 frames
move 232 600
wait 2 frames
move 170 600
wait 2 frames
move 109 600
wait 2 frames
move 47 600
wait 2 frames
move -14 600
wait 2 frames
move -76 600
wait 2 frames
move -137 600
wait 2 frames
move -198 600
wait 2 frames
move -260 600
wait 2 frames
move -321 600
wait 2 frames
move -383 600
wait 2 frames
move -444 600
wait 2 frames
move -506 600
wait 2 frames
move -567 600
wait 2 frames
move -628 600
wait 2 frames
move -690 600
wait 2 frames
move -751 600
wait 2 frames
move -813 600
wait 2 frames
move -874 600
wait 2 frames
move -935 600
wait 2 frames
move -997 600
wait 2 frames
move -1058 600
wait 2 frames
move -1120 600
wait 2 frames
move -1181 600
wait 2 frames
move -1242 600
wait 2 frames
move -1304 600
wait 2 frames
move -1365 600
wait 2 frames
move -1427 600
wait 2 frames
move -1488 600
wait 2 frames
move -1550 600
wait 2 frames
move -1611 600
wait 2 frames
move -1672 600
wait 2 frames
move -1734 600
wait 2 frames
move -1795 600
wait 2 frames
move -1857 600
wait 2 frames
move -1918 600
wait 2 frames
move -1980 600
wait 2 frames
move -2041 600
wait 2 frames
move -2102 600
wait 2 frames
move -2164 600
wait 2 frames
move -2225 600
wait 2 frames
move -2287 600
wait 2 frames
move -2348 600
wait 2 frames
move -2409 600
wait 2 frames
move -2471 600
wait 2 frames
move -2532 600
wait 2 frames
move -2594 600
wait 2 frames
move -2655 600
wait 2 frames
move -2716 600
wait 2 frames
move -2778 600
wait 2 frames
move -2839 600
wait 2 frames
move -2901 600
wait 2 frames
move -2962 600
wait 2 frames
move -3024 600
wait 2 frames
move -3085 600
wait 0.5
up -3085 600
wait 0.5
ad interstitial none
shot full_level6.png
tap 320 522
expect new sound "particle1.mp3"
expect no dialog
wait 1.5
expect scene HaldiView

# ==== Level 6, the haldi ====
wait 1.6
# The shower and the towel have slid in (the first with its sound, during the fade).
expect sound "sfx_panel entry.mp3"

# The shower: 300 moves with its spray over her hands wash her (at 491 652 the spray is on their middle;
# on the way there only about half the moves count). Put down half way, the count stays.
drag "MahendiView_Ptool1.png" 491 652 2.5 150
wait 0.5
down "MahendiView_Ptool1.png"
move 491 652
wait 0.2
shot haldi_01_shower.png
up 491 652
wait 0.5
drag "MahendiView_Ptool1.png" 491 652 3 450
expect new sound "particle1.mp3"
wait 0.5

# The first drying: the towel over every drop in turn (it wipes what its tip meets; 45 drops dry her).
down "MahendiView_Ptool2.png"
move 302 864
wait 1 frames
move 343 865
wait 1 frames
move 322 865
wait 1 frames
move 321 823
wait 1 frames
move 275 797
wait 1 frames
move 298 812
wait 1 frames
move 286 757
wait 1 frames
move 320 757
wait 1 frames
move 354 757
wait 1 frames
move 226 717
wait 1 frames
move 260 717
wait 1 frames
move 294 717
wait 1 frames
move 326 677
wait 1 frames
move 360 677
wait 1 frames
move 394 677
wait 1 frames
move 256 637
wait 1 frames
move 290 637
wait 1 frames
move 324 637
wait 1 frames
move 346 597
wait 1 frames
move 380 597
wait 1 frames
move 414 597
wait 1 frames
move 236 557
wait 1 frames
move 270 557
wait 1 frames
move 304 557
wait 1 frames
move 306 517
wait 1 frames
move 340 517
wait 1 frames
move 374 517
wait 1 frames
move 216 477
wait 1 frames
move 250 477
wait 1 frames
move 284 477
wait 1 frames
move 336 437
wait 1 frames
move 370 437
wait 1 frames
move 404 437
wait 1 frames
move 266 397
wait 1 frames
move 300 397
wait 1 frames
move 334 397
wait 1 frames
move 356 357
wait 1 frames
move 390 357
wait 1 frames
move 424 357
wait 1 frames
move 246 317
wait 1 frames
move 280 317
wait 1 frames
move 314 317
wait 1 frames
move 316 277
wait 1 frames
move 350 277
wait 1 frames
move 384 277
wait 1 frames
move 276 237
wait 1 frames
move 310 237
wait 1 frames
move 344 237
wait 1 frames
move 281 189
wait 1 frames
move 315 189
wait 1 frames
move 349 189
wait 1 frames
up 320 200
expect new sound "sfx_towel_rub.mp3"
expect sound "particle1.mp3"
# The tray makes room; the bowl and the pan come in.
wait 1.6
expect new sound "sfx_panel entry.mp3"

# The bowl opens the making popup.
tap "HaldiView_MainBowlBack.png"
wait 0.6
# Home does nothing while the popup is open.
tap "home.png"
wait 1.2
expect scene HaldiView

# The four ingredients, each dragged towards the mixing bowl: it pours the moment it touches the bowl.
# The haldi powder is first let go short of the bowl; it goes home and the hint shows again.
drag 214 779 214 650 0.3 10
wait 0.6
drag 214 779 321 271 0.5 20
wait 0.5
expect new sound "flour pour.mp3"
wait 3.5
drag 421 780 321 271 0.5 20
wait 0.5
expect new sound "flour pour.mp3"
wait 3.5
drag 209 580 321 271 0.5 20
wait 0.5
expect new sound "sfx_liquid pour.mp3"
wait 3.5
drag 408 560 321 271 0.5 20
wait 0.5
expect new sound "sfx_liquid pour.mp3"
# The spoon comes 4 s after the water, in 1 s.
wait 4.7

# Stirring: a stroke at most every 1.5 s while the spoon's tip is in the bowl; four strokes make the paste.
down 394 359
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
shot haldi_02_making_mid_stir.png
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
move 421 371
wait 0.25
move 429 377
wait 0.25
up 421 371
expect sound "PourSound.mp3"
# The spoon leaves, the popup closes and the pan is ready 0.7 s later.
wait 2.4

# The pan popup: the first pan touched is taken.
tap "HaldiView_Pan1.png"
wait 0.6
shot haldi_03_pan_popup.png
tap 321 594
expect new log "PopupPan["
tap 456 595
wait 0.6

# Spreading with the chosen pan through the cover: 50 drops under the pan spread the paste. The pan is put
# down once half way; the paste spread so far and the count stay.
down "HaldiView_Pan5.png"
move 302 864
wait 1 frames
move 343 865
wait 1 frames
move 322 865
wait 1 frames
move 321 823
wait 1 frames
move 275 797
wait 1 frames
move 298 812
wait 1 frames
move 286 757
wait 1 frames
move 320 757
wait 1 frames
move 354 757
wait 1 frames
move 226 717
wait 1 frames
move 260 717
wait 1 frames
move 294 717
wait 1 frames
move 326 677
wait 1 frames
move 360 677
wait 1 frames
move 394 677
wait 1 frames
move 256 637
wait 1 frames
move 290 637
wait 1 frames
move 324 637
wait 1 frames
move 346 597
wait 1 frames
move 380 597
wait 1 frames
move 414 597
wait 1 frames
move 236 557
wait 1 frames
move 270 557
wait 1 frames
move 304 557
wait 1 frames
up 340 517
wait 0.5
shot haldi_04_half_spread.png
down "HaldiView_Pan5.png"
move 306 517
wait 1 frames
move 340 517
wait 1 frames
move 374 517
wait 1 frames
move 216 477
wait 1 frames
move 250 477
wait 1 frames
move 284 477
wait 1 frames
move 336 437
wait 1 frames
move 370 437
wait 1 frames
move 404 437
wait 1 frames
move 266 397
wait 1 frames
move 300 397
wait 1 frames
move 334 397
wait 1 frames
move 356 357
wait 1 frames
move 390 357
wait 1 frames
move 424 357
wait 1 frames
move 246 317
wait 1 frames
move 280 317
wait 1 frames
move 314 317
wait 1 frames
move 316 277
wait 1 frames
move 350 277
wait 1 frames
move 384 277
wait 1 frames
move 276 237
wait 1 frames
move 310 237
wait 1 frames
move 344 237
wait 1 frames
move 281 189
wait 1 frames
move 315 189
wait 1 frames
move 349 189
wait 1 frames
move 302 864
wait 1 frames
move 343 865
wait 1 frames
move 322 865
wait 1 frames
move 321 823
wait 1 frames
move 275 797
wait 1 frames
move 298 812
wait 1 frames
move 286 757
wait 1 frames
move 320 757
wait 1 frames
move 354 757
wait 1 frames
move 226 717
wait 1 frames
move 260 717
wait 1 frames
move 294 717
wait 1 frames
move 326 677
wait 1 frames
move 360 677
wait 1 frames
move 394 677
wait 1 frames
move 256 637
wait 1 frames
move 290 637
wait 1 frames
move 324 637
wait 1 frames
move 346 597
wait 1 frames
move 380 597
wait 1 frames
move 414 597
wait 1 frames
move 236 557
wait 1 frames
move 270 557
wait 1 frames
move 304 557
wait 1 frames
up 320 200
expect sound "spreading mask.mp3"
wait 2.2
expect new sound "sfx_panel entry.mp3"

# Washing the paste off: each shower move with the spray over her takes a little of it away, 244 moves in
# all; about two in three of these strokes are over her.
drag "MahendiView_Ptool1.png" 560 1000 3 200
wait 0.5
down "MahendiView_Ptool1.png"
move 490 650
wait 0.2
shot haldi_05_washing_off.png
up 490 650
wait 0.5
drag "MahendiView_Ptool1.png" 560 1000 3 260
expect new sound "particle1.mp3"
wait 0.5

# The second drying: the towel over every drop in turn (it wipes what its tip meets; 45 drops dry her).
down "MahendiView_Ptool2.png"
move 302 864
wait 1 frames
move 343 865
wait 1 frames
move 322 865
wait 1 frames
move 321 823
wait 1 frames
move 275 797
wait 1 frames
move 298 812
wait 1 frames
move 286 757
wait 1 frames
move 320 757
wait 1 frames
move 354 757
wait 1 frames
move 226 717
wait 1 frames
move 260 717
wait 1 frames
move 294 717
wait 1 frames
move 326 677
wait 1 frames
move 360 677
wait 1 frames
move 394 677
wait 1 frames
move 256 637
wait 1 frames
move 290 637
wait 1 frames
move 324 637
wait 1 frames
move 346 597
wait 1 frames
move 380 597
wait 1 frames
move 414 597
wait 1 frames
move 236 557
wait 1 frames
move 270 557
wait 1 frames
move 304 557
wait 1 frames
move 306 517
wait 1 frames
move 340 517
wait 1 frames
move 374 517
wait 1 frames
move 216 477
wait 1 frames
move 250 477
wait 1 frames
move 284 477
wait 1 frames
move 336 437
wait 1 frames
move 370 437
wait 1 frames
move 404 437
wait 1 frames
move 266 397
wait 1 frames
move 300 397
wait 1 frames
move 334 397
wait 1 frames
move 356 357
wait 1 frames
move 390 357
wait 1 frames
move 424 357
wait 1 frames
move 246 317
wait 1 frames
move 280 317
wait 1 frames
move 314 317
wait 1 frames
move 316 277
wait 1 frames
move 350 277
wait 1 frames
move 384 277
wait 1 frames
move 276 237
wait 1 frames
move 310 237
wait 1 frames
move 344 237
wait 1 frames
move 281 189
wait 1 frames
move 315 189
wait 1 frames
move 349 189
wait 1 frames
up 320 200
# The finale, 1 s later.
wait 1.1
expect new sound "Ending sparkle.mp3"
expect sound "laugh.mp3"
expect setting Complete6 int 1
expect setting levelNum7 int 1
wait 0.5
shot haldi_06_finale.png

# Next leads on; with an interstitial ready it goes through the loading screen.
ad interstitial ready
tap "next.png"
expect new sound "TapButton.mp3"
wait 0.7
expect scene LoadingScreen
# The interstitial, then the loading screen routes WhichLevel (7).
wait 7
expect scene CardWriting

# ==== Level 7, the card ====
# Entering counts the level at once.
expect setting Complete7 int 1
# The strip shows its right end, then glides back to the left in 1 s.
wait 1.6
shot card_01_fresh.png

# Categories 1 to 3: each tap reveals the next design over 0.3 s, holds it 0.3 s, and bursts.
tap "CW_Thumb1.png"
expect new sound "TapButton.mp3"
expect sound "particle1.mp3"
wait 0.15
shot card_02_reveal.png
wait 0.5
tap "CW_Thumb2.png"
expect new sound "TapButton.mp3"
wait 0.65
tap "CW_Thumb3.png"
expect new sound "TapButton.mp3"
wait 0.65
# Category 4 four times: designs 2, 3, 4 and 1 again.
tap "CW_Thumb4.png"
wait 0.65
tap "CW_Thumb4.png"
wait 0.65
tap "CW_Thumb4.png"
wait 0.65
tap "CW_Thumb4.png"
wait 0.65
shot card_03_half.png
# A tap 0.25 s after another finds input off: category 1 ends on design 3, not 4 (see the shot).
tap "CW_Thumb1.png"
expect new sound "TapButton.mp3"
wait 0.25
tap "CW_Thumb1.png"
wait 1.0
# Four categories changed: no celebration yet.
shot card_04_four_changed.png

# The strip dragged to its right end for categories 5 to 7; the seventh change celebrates.
drag "CW_Thumb4.png" -41 92 0.5 10
wait 1.0
tap "CW_Thumb5.png"
wait 0.65
tap "CW_Thumb6.png"
wait 0.65
shot card_05_six_changed.png
tap "CW_Thumb7.png"
wait 0.3
expect new sound "Ending sparkle.mp3"
expect sound "laugh.mp3"
wait 0.5
shot card_06_celebrated.png

# Share, past the parental gate: the picture is taken without the buttons and the strip; the host is asked
# 0.25 s later.
tap "MainScreen_Share.png"
gate pass
expect new sound "TapButton.mp3"
wait 0.5
expect scene CardWriting
expect setting Complete7 int 1
shot card_07_shared.png

# Next, with no interstitial: straight into level 8.
ad interstitial none
tap "next.png"
expect new sound "TapButton.mp3"
wait 1.5
expect scene MandapDecoration

# ==== Level 8, the mandap ====
# Entering counts the level at once.
expect setting Complete8 int 1
# The strip shows its right end, then glides back to the left in 1 s; the havan's fire burns throughout.
wait 1.6
shot mandap_01_fresh.png

# Categories 1 to 3: the floor grows from the bottom, the canopy from the top, the top border squashes.
tap "MD_ItemThumb1.png"
expect new sound "TapButton.mp3"
expect sound "particle1.mp3"
wait 0.15
shot mandap_02_reveal.png
wait 0.5
tap "MD_ItemThumb2.png"
expect new sound "TapButton.mp3"
wait 0.65
tap "MD_ItemThumb3.png"
expect new sound "TapButton.mp3"
wait 0.65

# The strip dragged half way: categories 4 and 5.
drag "MD_ItemThumb3.png" 67 98 0.5 10
wait 1.0
tap "MD_ItemThumb4.png"
expect new sound "TapButton.mp3"
wait 0.65
tap "MD_ItemThumb5.png"
expect new sound "TapButton.mp3"
wait 0.65
shot mandap_03_half.png

# The strip dragged to its right end: category 6 changes at once with a hop, 7 reveals, and 8 goes round
# its four designs (2, 3, 4, then 1 again), which changes the last category and celebrates.
drag "MD_ItemThumb5.png" -325 98 0.5 10
wait 1.0
tap "MD_ItemThumb6.png"
expect new sound "TapButton.mp3"
wait 0.65
tap "MD_ItemThumb7.png"
expect new sound "TapButton.mp3"
wait 0.65
shot mandap_04_seven_changed.png
tap "MD_ItemThumb8.png"
wait 0.3
expect new sound "Ending sparkle.mp3"
expect sound "laugh.mp3"
wait 0.35
tap "MD_ItemThumb8.png"
wait 0.65
tap "MD_ItemThumb8.png"
wait 0.65
tap "MD_ItemThumb8.png"
wait 0.65
shot mandap_05_celebrated.png

# Share, past the parental gate: the picture is taken without the buttons and the panel; the host is asked
# 0.25 s later.
tap "MainScreen_Share.png"
gate pass
expect new sound "TapButton.mp3"
wait 0.5
expect scene MandapDecoration
expect setting Complete8 int 1
shot mandap_06_shared.png

# Next, with an interstitial ready: through the loading screen.
ad interstitial ready
tap "next.png"
expect new sound "TapButton.mp3"
wait 0.7
expect scene LoadingScreen
wait 7
expect scene GirlDressup

# ==== Level 9, the bride ====
expect no dialog
shot bride_01_fresh_start.png

# The main panel slides in (0.6 s wait, 0.7 s move), its list scrolls to the top in 1.0 s.
wait 1.3
expect sound "sfx_panel entry.mp3"
wait 1.2
shot bride_02_fresh.png
# A touch off every button and list writes the touch-up line.
tap 330 150
expect log exactly "WaterDrop[1]->setPosition(Vec2(330,150));"

# Category 1, the large overlay: thumb 1, then item 1 in the list the side panel brings.
tap "GirlDressup_MainThumb1.png"
expect new sound "TapButton.mp3"
wait 1.3
tap "GirlDressup_Thumb1_1.png"
expect new sound "particle1.mp3"
# The chosen item again: the tap sound only.
tap "GirlDressup_Thumb1_1.png"
expect new sound "TapButton.mp3"

# Category 2, the dress: item 3.
tap "GirlDressup_MainThumb2.png"
wait 1.3
tap "GirlDressup_Thumb2_3.png"
expect new sound "particle1.mp3"
wait 2 frames
shot bride_03_dressing.png

# Category 3, the lipstick: item 2 is locked; a rewarded video opens the whole list.
tap "GirlDressup_MainThumb3.png"
wait 1.3
tap "GirlDressup_Thumb3_2.png"
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting GirlDressupLockedItem3 float 1
expect setting GirlDressupLockedItem4 float 0
expect no dialog
tap "GirlDressup_Thumb3_2.png"
expect new sound "particle1.mp3"

# Category 4, the earrings: item 1.
tap "GirlDressup_MainThumb4.png"
wait 1.3
tap "GirlDressup_Thumb4_1.png"
expect new sound "particle1.mp3"

# The category list to its bottom: a drag upwards, held still before the lift.
down "GirlDressup_MainThumb4.png"
wait 2 frames
move 55 320
wait 2 frames
move 55 600
wait 2 frames
move 55 850
wait 0.5
up 55 850
wait 0.5

# Categories 5 to 8: necklace, nath, tika, bindi.
tap "GirlDressup_MainThumb5.png"
wait 1.3
tap "GirlDressup_Thumb5_1.png"
expect new sound "particle1.mp3"
tap "GirlDressup_MainThumb6.png"
wait 1.3
tap "GirlDressup_Thumb6_3.png"
expect new sound "particle1.mp3"
tap "GirlDressup_MainThumb7.png"
wait 1.3
tap "GirlDressup_Thumb7_1.png"
expect new sound "particle1.mp3"
wait 2 frames
shot bride_04_side_panel.png
tap "GirlDressup_MainThumb8.png"
wait 1.3
tap "GirlDressup_Thumb8_3.png"
expect new sound "particle1.mp3"

# Every category chosen: the sparkle and the two sounds within 0.2 s; next and share pulse.
wait 0.2
expect new sound "Ending sparkle.mp3"
expect sound "laugh.mp3"
wait 0.5
shot bride_05_celebrated.png
# increaseLevel ran at creation: level 9 completed, and the lowest locked level (2: only 1 and 9 were open)
# opened and chosen as the next one.
expect setting Complete9 int 1
expect setting levelNum2 int 1

# Share once, past the parental gate: the snapshot leaves the buttons and panels out.
tap "MainScreen_Share.png"
gate pass
expect new sound "TapButton.mp3"
wait 0.5

# Next leads on to the level increaseLevel chose, here through the loading screen and its interstitial.
ad interstitial ready
tap "next.png"
expect new sound "TapButton.mp3"
wait 0.7
expect scene LoadingScreen
# The interstitial, then the loading screen routes WhichLevel (10).
wait 7
expect scene BoyDressup

# ==== Level 10, the groom ====
expect no dialog
# The groom asks for the top banner when it is created.
shot groom_01_fresh_start.png
wait 2.5
expect sound "sfx_panel entry.mp3"
shot groom_02_fresh.png

# Category 1: thumb 1, then item 1 of the list the side panel brings. Item taps play no tap sound.
tap "BoyDressupMainThumb1.png"
expect new sound "TapButton.mp3"
wait 1.3
tap "BoyDressupThumb1_1.png"
expect new sound "particle1.mp3"

# Category 3: item 3.
tap "BoyDressupMainThumb3.png"
wait 1.3
tap "BoyDressupThumb3_3.png"
expect new sound "particle1.mp3"

# Category 4: item 2 is locked; a rewarded video opens the list for good.
tap "BoyDressupMainThumb4.png"
wait 1.3
tap "BoyDressupThumb4_2.png"
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting BoyDressupLockedItem4 float 1
expect setting BoyDressupLockedItem3 float 0
expect no dialog
tap "BoyDressupThumb4_2.png"
expect new sound "particle1.mp3"

# The category list to its bottom (thumbs 3 to 6 now at 682, 567, 452, 337).
down "BoyDressupMainThumb4.png"
wait 2 frames
move 55 320
wait 2 frames
move 55 600
wait 0.5
up 55 600
wait 0.5

# Category 6, then category 5: not complete yet (category 2 is still open).
tap "BoyDressupMainThumb6.png"
wait 1.3
tap "BoyDressupThumb6_1.png"
expect new sound "particle1.mp3"
wait 2 frames
shot groom_03_dressing.png
tap "BoyDressupMainThumb5.png"
wait 1.3
tap "BoyDressupThumb5_1.png"
expect new sound "particle1.mp3"
wait 0.3
# A mark for the next expectation: a celebration from here on would already be old at the end.
expect scene BoyDressup

# Back up the list; category 2, item 3: the category 6 piece comes off, and categories 1 to 5 are done.
down "BoyDressupMainThumb4.png"
wait 2 frames
move 55 580
wait 2 frames
move 55 300
wait 0.5
up 55 300
wait 0.5
tap "BoyDressupMainThumb2.png"
wait 1.3
tap "BoyDressupThumb2_3.png"
expect new sound "particle1.mp3"
wait 0.2
expect new sound "Ending sparkle.mp3"
expect sound "laugh.mp3"
wait 0.5
shot groom_04_celebrated.png
# increaseLevel ran at creation: level 10 completed, the lowest locked level (2) opened.
expect setting Complete10 int 1
expect setting levelNum2 int 1

# Share once, past the parental gate.
tap "MainScreen_Share.png"
gate pass
expect new sound "TapButton.mp3"
wait 0.5


# ==== The whole game is completed, and no looping sound is left playing ====
expect setting Complete1 int 1
expect setting Complete2 int 1
expect setting Complete3 int 1
expect setting Complete4 int 1
expect setting Complete5 int 1
expect setting Complete6 int 1
expect setting Complete7 int 1
expect setting Complete8 int 1
expect setting Complete9 int 1
expect setting Complete10 int 1
expect no loop
