# Level 5, the hairstyle, style 7: thirty-one strokes, then accessories of all three categories to the celebration.
# Coordinates are design units. A stroke is a drag from the arrow's start dot towards its end dot; it is done
# as soon as the moving start dot meets the end dot.
screen 640x1136
seed 17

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
# Style 7 is on the second page: the list is dragged to its right end first.
down 600 500
wait 2 frames
move 580 500
wait 2 frames
move 300 500
wait 2 frames
move 0 500
wait 2 frames
move -150 500
wait 0.5
up -150 500
wait 0.5
wait 2 frames
shot hair7_01_selection.png
tap 168 342
expect new sound "particle1.mp3"
wait 1.8
expect scene HairStyleView

# stroke 1: A, turned -60
drag 347 752 532 644 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 2: B, turned -60
drag 319 760 417 613 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 3: A, turned 30
drag 239 575 130 390 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 4: A, turned 10
drag 166 697 128 486 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 5: B, turned 10
drag 140 657 36 515 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 6: C, turned 10
drag 86 664 137 500 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 7: B, turned 10
drag 140 657 36 515 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 8: C, turned 10
drag 86 664 137 500 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 9: A, turned -120
drag 57 425 243 532 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 10: A, turned -30
drag 398 641 504 455 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 11: A, turned -30
drag 451 674 558 488 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 12: B, turned -30
drag 540 652 551 476 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 13: C, turned -30
drag 495 623 638 530 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 14: B, turned -30
drag 540 652 551 476 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 15: C, turned -30
drag 495 623 638 530 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 16: A, turned 120
drag 624 418 439 526 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 17: A, turned 90
drag 416 708 201 709 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 18: A, turned 20
drag 276 498 202 297 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 19: B, turned 20
drag 238 345 110 223 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 20: C, turned 20
down 186 361
move 188 347
wait 1 frames
move 189 333
wait 1 frames
move 191 318
wait 1 frames
move 193 304
wait 1 frames
move 195 290
wait 1 frames
move 197 276
wait 1 frames
shot hair7_02_half_stroke.png
move 198 262
wait 1 frames
move 200 248
wait 1 frames
move 202 234
wait 1 frames
move 204 220
wait 1 frames
move 205 205
wait 1 frames
move 207 191
wait 1 frames
up 207 191
expect new sound "particle1.mp3"
wait 0.4
# stroke 21: B, turned 20
drag 238 345 110 223 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 22: C, turned 20
drag 186 361 207 191 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 23: B, turned 20
drag 238 345 110 223 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 24: A, turned 20
drag 433 464 359 263 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 25: B, turned 20
drag 497 415 369 293 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 26: C, turned 20
drag 445 431 466 261 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 27: B, turned 20
drag 497 415 369 293 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 28: C, turned 20
drag 445 431 466 261 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 29: B, turned 20
drag 497 415 369 293 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 30: A, turned -120
drag 148 226 334 332 0.4 24
expect new sound "particle1.mp3"
wait 0.4
# stroke 31: A, turned 120
drag 515 200 330 308 0.4 24
expect new sound "particle1.mp3"
wait 0.4

expect setting Complete5 int 1
expect setting levelNum6 int 1
wait 1.5
shot hair7_03_finished.png

# Category 3 first: item 2 is locked and opened with a rewarded video.
tap "HairStyleView_Thumb3_2.png"
wait 1.6
tap "HairStyleView_Thumb3_2.png"
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting HairstyleLockedItem3 float 1
tap "HairStyleView_Thumb3_2.png"
expect new sound "TapButton.mp3"
wait 2 frames
shot hair7_04_accessory_frame.png
tap "done.png"
wait 1.6

# Category 2: item 1 on, turned twice, scaled up (1.0 is its limit: nothing), down twice and up once.
tap "HairStyleView_Thumb2_9.png"
wait 1.6
tap "HairStyleView_Thumb2_1.png"
tap 435 590
wait 0.5
tap 435 590
wait 0.5
tap 435 520
wait 0.5
tap 435 450
wait 0.5
tap 435 450
wait 0.5
tap 435 520
wait 0.5
# Item 3 on, then deleted.
tap "HairStyleView_Thumb2_3.png"
tap 435 660
expect new sound "TapButton.mp3"
tap "done.png"
wait 1.6

# Category 1: the first accessory of the last category starts the celebration a second later.
tap "HairStyleView_Thumb1_12.png"
wait 1.6
tap "HairStyleView_Thumb1_3.png"
drag 312 704 420 560 0.4 12
wait 1.2
expect new sound "Ending sparkle.mp3"
expect sound "laugh.mp3"
wait 0.4
shot hair7_05_celebration.png
expect setting Complete5 int 1
expect setting levelNum6 int 1
