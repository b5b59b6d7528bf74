# The bride wears the makeup look: level 2 played with all eleven categories (as in level02_makeup.zs, without
# its screenshots), then home, level 9 opened with a rewarded video, and every piece of the look on the bride's
# head at its mapped place. The head layer shows the makeup face at 30 %, its point (320, 568) at (303, 841),
# so a look sprite placed at P in the makeup scene shows at (303 + 0.3 (P.x - 320), 841 + 0.3 (P.y - 568)).
# Points are layer points.
screen 640x1136
seed 12
# Launch: the loading screen, the main screen, play, the level screen.
wait 7.2
expect scene MainScreen
wait 2.5
tap 408 288
wait 1.7
expect scene LevelScreen
wait 2.2
# Prelude: slide the strip to level 2 (held still before lifting, so it does not glide on) and open it with a
# rewarded video.
down 600 300
move 500 300
wait 0.1
move 400 300
wait 0.1
move 300 300
wait 0.1
move 200 300
wait 0.1
move 100 300
wait 0.1
move 0 300
wait 0.1
move -137 300
wait 0.5
up -137 300
wait 1
ad interstitial none
ad rewarded ready
tap 400 800
wait 0.5
expect dialog "Get for free"
dialog positive
wait 2.5
expect setting levelNum2 int 1
tap 400 800
wait 1.5
expect scene MakeupView
expect setting Complete2 int 1
expect setting levelNum3 int 1
# The side panel slides in with the category list; the list scrolls to its top.
wait 1.2
expect sound "sfx_panel entry.mp3"
wait 2.3

# 1, the large overlay: item 2 is locked; a rewarded video frees the whole row, then a tap applies it.
tap "MV_MainThumb1.png"
wait 3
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
wait 0.3
expect new sound "particle1.mp3"
expect sound "Ending sparkle.mp3"
wait 2.5

# Home, to the level screen; the strip rests on level 3, the level the makeup opened.
tap "home.png"
wait 1.5
expect scene LevelScreen
wait 2.2
# Level 9 is six levels on: drag the strip to it, hold still, and open it with a rewarded video.
down 600 600
wait 2 frames
move 580 600
wait 2 frames
move -20 600
wait 2 frames
move -620 600
wait 2 frames
move -1220 600
wait 2 frames
move -1820 600
wait 2 frames
move -2420 600
wait 2 frames
move -3020 600
wait 2 frames
move -3600 600
wait 2 frames
wait 0.5
up -3600 600
wait 0.5
ad rewarded ready
ad interstitial none
tap 320 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum9 int 1
tap 320 522
wait 1.5
expect scene GirlDressup
wait 1.5
shot bride_look_01.png

# The eleven pieces, each the item chosen in the makeup, at its place on the head.
expect position "MV_UseItem1_2.png" 301.8 806.8 1
expect position "MV_UseItem2_1.png" 302.4 874.9 1
expect position "MV_UseItem3_3.png" 303.3 878.2 1
expect position "MV_UseItem4_3.png" 303.3 881.2 1
expect position "MV_UseItem5_3.png" 303.3 851.2 1
expect position "MV_UseItem6_1.png" 303.9 830.8 1
expect position "MV_UseItem7_1.png#1" 352.8 828.4 1
expect position "MV_UseItem7_1.png#2" 254.7 827.5 1
expect position "MV_UseItem8_1.png" 305.4 765.7 1
expect position "MV_UseItem9_1.png" 331.8 853.9 1
expect position "MV_UseItem10_1.png" 304.8 928.9 1
expect position "MV_UseItem11_1.png" 303.9 889.6 1
