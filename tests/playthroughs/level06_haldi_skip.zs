# Level 6, the haldi ceremony, from the level screen to the finale, with the paste making skipped
# through a rewarded video. Touches and drags only.
# Coordinates are design units at 640 x 1136; tools hang at their offsets from the finger (the shower 650
# below and 150 right of it, its spray 50 below and 150 left of the finger; towel, pan and ingredients 50
# above it; the spoon's tip 100 left of and 50 below it).
screen 640x1136
seed 6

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

# Levels 2 to 6 are still locked: the strip is dragged to the left, a level a stroke (it comes to rest with
# the next level in the middle), and each level is opened with a rewarded video in turn; then level 6 is
# tapped.
down 600 600
wait 2 frames
move 590 600
wait 2 frames
move 300 600
wait 2 frames
move 0 600
wait 2 frames
move -137 600
wait 0.5
up -137 600
wait 0.5
tap 320 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum2 int 1
down 600 600
wait 2 frames
move 590 600
wait 2 frames
move 300 600
wait 2 frames
move 0 600
wait 2 frames
move -137 600
wait 0.5
up -137 600
wait 0.5
tap 320 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum3 int 1
down 600 600
wait 2 frames
move 590 600
wait 2 frames
move 300 600
wait 2 frames
move 0 600
wait 2 frames
move -137 600
wait 0.5
up -137 600
wait 0.5
tap 320 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum4 int 1
down 600 600
wait 2 frames
move 590 600
wait 2 frames
move 300 600
wait 2 frames
move 0 600
wait 2 frames
move -137 600
wait 0.5
up -137 600
wait 0.5
tap 320 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum5 int 1
down 600 600
wait 2 frames
move 590 600
wait 2 frames
move 300 600
wait 2 frames
move 0 600
wait 2 frames
move -137 600
wait 0.5
up -137 600
wait 0.5
tap 320 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum6 int 1
tap 320 522
expect new sound "particle1.mp3"
wait 1.5
expect scene HaldiView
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
# The haldi powder is poured, then the skip: "Yes", and the video watched to the end closes the popup at once.
drag 214 779 321 271 0.5 20
wait 0.5
expect new sound "flour pour.mp3"
wait 0.5
tap "skip.png"
expect new sound "TapButton.mp3"
expect dialog "watch video to skip Haldi making process"
dialog positive
wait 1.3
expect no dialog
shot haldi_skip_closed.png
wait 0.8

# The pan popup: the first pan touched is taken.
tap "HaldiView_Pan1.png"
wait 0.6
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

# Next leads on; with an interstitial ready it goes through the loading screen.
ad interstitial ready
tap "next.png"
expect new sound "TapButton.mp3"
wait 0.7
expect scene LoadingScreen
