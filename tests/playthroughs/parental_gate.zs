# The parental gate on the main screen: every way out of the game asks it first. Answered wrongly, closed,
# backed out of, or mashed by a child, nothing leaves and the screen goes on; only the right digit opens the
# store page, the privacy page or the share.
seed 7

wait 7.2
expect scene MainScreen
wait 2.5

# Rate, then a wrong digit: no page opens.
tap "MainScreen_Rate.png"
expect new sound "TapButton.mp3"
expect gate
wait 0.1
shot gate_fading.png
wait 0.3
shot gate_up.png
gate fail
expect no gate
wait 0.5

# A child mashing: taps all over the gate during its fade-in, then, once it takes answers, a tap on the play
# button under its shade and a digit touched while another finger rests on the screen. None of it counts and
# nothing under the gate hears it. The back key then closes it.
tap "MainScreen_Privacy.png"
tap 320 560
tap 104 560
tap 536 440
wait 0.3
tap 408 288
down 40 1100
down 320 560 1
wait 2 frames
up 320 560 1
up 40 1100
wait 1
expect gate
expect scene MainScreen
back
expect no gate
expect no dialog
wait 0.5

# Share, then the close button: no picture is taken or shared.
tap "MainScreen_Share.png"
wait 0.3
tap "Gate_Close.png"
expect no gate
wait 1

# The app sent away with the gate up: it is still there on return, and still asks.
tap "MainScreen_Rate.png"
wait 0.1
background
wait 1
foreground
expect gate
gate pass
expect no gate
wait 0.5

# Privacy and share, passed.
tap "MainScreen_Privacy.png"
gate pass
wait 0.5
tap "MainScreen_Share.png"
gate pass
wait 1
expect scene MainScreen
shot gate_after.png
