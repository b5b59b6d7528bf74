# Level 7, the wedding card, entered from the level screen: every category changed (category 4 once round
# its four designs back to the first), the celebration, the share, and a second share after two fingers and a
# trip to the background.
# The thumbnails sit 165 units apart in a strip wider than the screen: categories 1-4 show when the strip
# rests at its left end, 4-7 at its right end.
screen 640x1136
seed 7

# Launch: the loading screen, the main screen, play, the level screen.
wait 7.2
expect scene MainScreen
wait 2.5
tap 408 288
wait 1.7
expect scene LevelScreen
wait 2.2
# Level 7 is locked on a fresh install: drag the strip six levels to the left, hold still so it does not
# glide on, and open it with a rewarded video watched to the end.
ad interstitial none
down 600 600
wait 2 frames
move 590 600
wait 2 frames
move 0 600
wait 2 frames
move -2000 600
wait 2 frames
move -4422 600
wait 0.5
up -4422 600
wait 0.5
ad rewarded ready
tap 317 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum7 int 1
# The open level starts 0.7 s after the tap, through a fade of 0.5 s.
tap 317 522
expect new sound "particle1.mp3"
wait 1.3
expect scene CardWriting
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

# Children's hands: two fingers on the card during a reveal while the app goes to the background and comes
# back, then a second share (past the gate) with two fingers down and the app sent away while the picture is
# encoded.
tap "CW_Thumb6.png"
down 200 500
down 440 500 1
wait 0.1
move 230 520
move 420 480 1
background
wait 1
foreground
wait 0.2
up 230 520
up 420 480 1
wait 1
expect scene CardWriting
tap "MainScreen_Share.png"
gate pass
down 300 600
down 340 640 1
background
wait 0.5
foreground
up 300 600
up 340 640 1
wait 1
expect scene CardWriting
shot card_08_shared_again.png
