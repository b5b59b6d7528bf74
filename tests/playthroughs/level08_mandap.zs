# Level 8, the mandap, entered from the level screen: every decoration changed (category 8 once round its
# four designs back to the first), the celebration, and the share.
# The thumbnails sit 210 units apart in a strip wider than the screen: categories 1-3 show when the strip
# rests at its left end, 6-8 at its right end, 4 and 5 in between.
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
# Level 8 is locked on a fresh install: drag the strip seven levels to the left, hold still so it does not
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
move -5159 600
wait 0.5
up -5159 600
wait 0.5
ad rewarded ready
tap 317 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum8 int 1
# The open level starts 0.7 s after the tap, through a fade of 0.5 s.
tap 317 522
expect new sound "particle1.mp3"
wait 1.3
expect scene MandapDecoration
# Entering counts the level at once.
expect setting Complete8 int 1
# The strip shows its right end, then glides back to the left in 1 s; the havan's fire burns throughout.
wait 1.6
shot mandap_01_fresh.png

# Categories 1 to 3: the floor grows from the bottom, the canopy from the top, the top border squashes.
tap "MD_ItemThumb1.png"
expect new sound "TapButton.mp3"
expect sound "particle1.mp3"
wait 0.15
shot mandap_02_reveal.png
wait 0.5
tap "MD_ItemThumb2.png"
expect new sound "TapButton.mp3"
wait 0.65
tap "MD_ItemThumb3.png"
expect new sound "TapButton.mp3"
wait 0.65

# The strip dragged half way: categories 4 and 5.
drag "MD_ItemThumb3.png" 67 98 0.5 10
wait 1.0
tap "MD_ItemThumb4.png"
expect new sound "TapButton.mp3"
wait 0.65
tap "MD_ItemThumb5.png"
expect new sound "TapButton.mp3"
wait 0.65
shot mandap_03_half.png

# The strip dragged to its right end: category 6 changes at once with a hop, 7 reveals, and 8 goes round
# its four designs (2, 3, 4, then 1 again), which changes the last category and celebrates.
drag "MD_ItemThumb5.png" -325 98 0.5 10
wait 1.0
tap "MD_ItemThumb6.png"
expect new sound "TapButton.mp3"
wait 0.65
tap "MD_ItemThumb7.png"
expect new sound "TapButton.mp3"
wait 0.65
shot mandap_04_seven_changed.png
tap "MD_ItemThumb8.png"
wait 0.3
expect new sound "Ending sparkle.mp3"
expect sound "laugh.mp3"
wait 0.35
tap "MD_ItemThumb8.png"
wait 0.65
tap "MD_ItemThumb8.png"
wait 0.65
tap "MD_ItemThumb8.png"
wait 0.65
shot mandap_05_celebrated.png

# Share, past the parental gate: the picture is taken without the buttons and the panel; the host is asked
# 0.25 s later.
tap "MainScreen_Share.png"
gate pass
expect new sound "TapButton.mp3"
wait 0.5
expect scene MandapDecoration
expect setting Complete8 int 1
shot mandap_06_shared.png
