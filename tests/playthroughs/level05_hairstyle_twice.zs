# Level 5 twice in one visit: style 3 made and dressed to the celebration (as in level05_hairstyle.zs), an
# accessory's delete control tapped where it lies over next, then the back key's "Yes" to the selection and
# style 3 made once more. Only level 5 is recorded and only level 6 opened; next leads to the haldi.
# Coordinates are layer points.
screen 640x1136
seed 23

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

# Level 2 is locked: one level to the left (the strip follows once the finger has moved past its threshold),
# held still before lifting, then opened with a rewarded video.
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
tap 320 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum2 int 1

# Level 3 is locked: one level to the left (the strip follows once the finger has moved past its threshold),
# held still before lifting, then opened with a rewarded video.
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
tap 320 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum3 int 1

# Level 4 is locked: one level to the left (the strip follows once the finger has moved past its threshold),
# held still before lifting, then opened with a rewarded video.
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
tap 320 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum4 int 1

# Level 5 is locked: one level to the left (the strip follows once the finger has moved past its threshold),
# held still before lifting, then opened with a rewarded video.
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
tap 320 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum5 int 1

# Level 5 with no interstitial waiting: straight into the hairstyle selection; the choices glide in.
tap 320 522
expect new sound "particle1.mp3"
wait 1.5
expect scene HairStyleSelection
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

# The list closed; the last accessory dragged to (470, 880), where its delete control lies over next (at the
# shapes where next stands at x 587): the tap deletes the accessory and the level stays.
tap "done.png"
wait 1.6
drag 281 651 470 800 0.4 12
wait 0.3
shot hair_twice_01_control_over_next.png
tap 585 990
expect new sound "TapButton.mp3"
wait 1.2
expect scene HairStyleView

# The back key's "Yes" goes back to the selection; style 3 again.
back
expect dialog "Are you sure you want to go to Home screen?"
dialog positive
wait 0.6
expect scene HairStyleSelection
wait 2.5
tap 168 342
expect new sound "particle1.mp3"
wait 1.8
expect scene HairStyleView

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


# The second style is done: nothing more is recorded (the kept trace holds every setting written, and no
# other level's), and next leads to the level the first finish opened.
wait 1.5
expect setting Complete5 int 1
expect setting levelNum6 int 1
tap "next.png"
wait 1.2
expect scene HaldiView
