# Two fingers on the gesture lab move apart to 1.5 times their start distance: pinch events with scale 1.5, and
# rotation events as well (the distance change, 0.33, lies between the two tolerances). Run with --gesture-lab.
screen 640x1136
wait 0.5
down 270 568 1
down 370 568 2
wait 1 frames
move 262 568 1
move 378 568 2
wait 1 frames
move 250 568 1
move 390 568 2
wait 1 frames
move 245 568 1
move 395 568 2
wait 1 frames
expect log "gesture pinch id=0 scale=1.50"
expect log "gesture rotation id=0"
shot pinch.png
up 395 568 2
up 245 568 1
wait 0.5
# The lifted fingers end the pinch: a new pair starts the next id.
down 300 568 1
down 340 568 2
wait 1 frames
move 280 568 1
move 360 568 2
wait 1 frames
expect new log "gesture pinch id=1 scale=2.00"
up 360 568 2
up 280 568 1
