# Level 3, the mehndi on the hand: the paste made step by step, then the hand washed, dried,
# painted with a locked design unlocked by a rewarded video, dabbed and coloured.
# Played from the level screen with touches and drags only. Points are design units; a tool works at its
# offset from the finger: a spoon's tip 90 left of and 150 below it, the paste cone's nozzle 20 left of
# and 235 above it, the towel, lemon and finishing tool 50 above it. The long strokes visit the water
# drops row by row, as a careful finger would.
screen 640x1136
seed 5

# Launch: the loading screen, the main screen, play, the level screen.
wait 7.2
expect scene MainScreen
wait 2.5
tap 408 288
wait 1.7
expect scene LevelScreen
wait 2.2
ad interstitial none
ad rewarded ready

# Level 2 is still locked: a rewarded video opens it.
drag 620 522 -117 522 2.0 60
wait 2
tap 232 522
wait 0.2
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 2.5
expect setting levelNum2 int 1

# Level 3 is still locked: a rewarded video opens it.
drag 620 522 -117 522 2.0 60
wait 2
tap 232 522
wait 0.2
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 2.5
expect setting levelNum3 int 1

tap 232 522
wait 1.5
expect scene MahendiMacking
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
