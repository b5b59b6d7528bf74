# A quick second press before a dialog is up asks nothing more: a double tap on a locked level, and the back
# key pressed twice in an activity, each leave one dialog to answer. Coordinates are layer points.
screen 640x1136
seed 3

# Launch: the loading screen, the main screen, play, the level screen.
wait 7.2
expect scene MainScreen
wait 2.5
tap 408 288
wait 1.7
expect scene LevelScreen
wait 2.2
ad interstitial none

# Level 2 is locked: one level to the left, held still, then tapped twice in quick succession.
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
wait 2 frames
tap 320 522
wait 0.2
expect dialog "Watch a video ad to get this for free"
dialog negative
expect no dialog

# Back on level 1, into the spa; the back key twice, "No", and the spa goes on.
down 100 600
wait 2 frames
move 120 600
wait 2 frames
move 400 600
wait 2 frames
move 700 600
wait 2 frames
move 757 600
wait 0.5
up 757 600
wait 0.5
tap 320 522
wait 1.3
expect scene SpaView
wait 1.2
back
wait 2 frames
back
wait 0.2
expect dialog "Are you sure you want to go to Home screen?"
dialog negative
expect no dialog
wait 0.5
expect scene SpaView

# Once answered, the back key asks again, and "Yes" goes to the level screen.
back
wait 0.2
dialog positive
wait 1
expect scene LevelScreen
expect no dialog
