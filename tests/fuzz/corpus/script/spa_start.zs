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

# T1, the hair towel, onto the head.
drag 316 209 340 780 0.5 30
expect new sound "particle1.mp3"
wait 4
expect new sound "sfx_panel entry.mp3"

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
expect sound "sfx_eyebro_plucker.mp3"
expect sound "Ex_Pain.mp3"
wait 1

# T4, the nose strip: on the nose, then a tap peels it.
drag 454 144 300 540 0.5 20
expect new sound "particle1.mp3"
tap 356 619
expect new sound "wax stik.mp3"
wait 4
expect new sound "sfx_panel entry.mp3"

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
expect sound "spreading mask.mp3"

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
expect sound "Spa_shower.mp3"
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
drag 487 133 203