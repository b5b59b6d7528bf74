# Level 10, the groom dress-up, entered from the level screen: items in all six categories (category 4's
# locked item opened with a rewarded video), the category 6 piece taken off by a category 2 choice,
# completion on categories 1 to 5 with home pulsing, the stored keys, one share, and home to the level
# screen. Points are design units at 640 x 1136.
screen 640x1136
seed 10

# Launch: the loading screen, the main screen, play, the level screen.
wait 7.2
expect scene MainScreen
wait 2.5
tap 408 288
wait 1.7
expect scene LevelScreen
wait 2.2
# Level 10 is locked: drag the strip 9 levels to the left (the drag starts 20 units in), hold still so it
# does not glide on, and open it with a rewarded video watched to the end.
down 600 600
wait 2 frames
move 580 600
wait 2 frames
move -20 600
wait 2 frames
move -620 600
wait 2 frames
move -1220 600
wait 2 frames
move -1820 600
wait 2 frames
move -2420 600
wait 2 frames
move -3020 600
wait 2 frames
move -3620 600
wait 2 frames
move -4220 600
wait 2 frames
move -4820 600
wait 2 frames
move -5420 600
wait 2 frames
move -6020 600
wait 2 frames
move -6050 600
wait 2 frames
wait 0.5
up -6050 600
wait 0.5
ad rewarded ready
ad interstitial none
tap 320 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum10 int 1
expect scene LevelScreen
# The level is open now: tap it again, straight into the scene (no interstitial).
tap 320 522
wait 1.5
expect scene BoyDressup
expect no dialog
# The groom asks for the top banner when it is created.
shot groom_01_fresh_start.png
wait 2.5
expect sound "sfx_panel entry.mp3"
shot groom_02_fresh.png

# Category 1: thumb 1, then item 1 of the list the side panel brings. Item taps play no tap sound.
tap "BoyDressupMainThumb1.png"
expect new sound "TapButton.mp3"
wait 1.3
tap "BoyDressupThumb1_1.png"
expect new sound "particle1.mp3"

# Category 3: item 3.
tap "BoyDressupMainThumb3.png"
wait 1.3
tap "BoyDressupThumb3_3.png"
expect new sound "particle1.mp3"

# Category 4: item 2 is locked; a rewarded video opens the list for good.
tap "BoyDressupMainThumb4.png"
wait 1.3
tap "BoyDressupThumb4_2.png"
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting BoyDressupLockedItem4 float 1
expect setting BoyDressupLockedItem3 float 0
expect no dialog
tap "BoyDressupThumb4_2.png"
expect new sound "particle1.mp3"

# The category list to its bottom (thumbs 3 to 6 now at 682, 567, 452, 337).
down "BoyDressupMainThumb4.png"
wait 2 frames
move 55 320
wait 2 frames
move 55 600
wait 0.5
up 55 600
wait 0.5

# Category 6, then category 5: not complete yet (category 2 is still open).
tap "BoyDressupMainThumb6.png"
wait 1.3
tap "BoyDressupThumb6_1.png"
expect new sound "particle1.mp3"
wait 2 frames
shot groom_03_dressing.png
tap "BoyDressupMainThumb5.png"
wait 1.3
tap "BoyDressupThumb5_1.png"
expect new sound "particle1.mp3"
wait 0.3
# A mark for the next expectation: a celebration from here on would already be old at the end.
expect scene BoyDressup

# Back up the list; category 2, item 3: the category 6 piece comes off, and categories 1 to 5 are done.
down "BoyDressupMainThumb4.png"
wait 2 frames
move 55 580
wait 2 frames
move 55 300
wait 0.5
up 55 300
wait 0.5
tap "BoyDressupMainThumb2.png"
wait 1.3
tap "BoyDressupThumb2_3.png"
expect new sound "particle1.mp3"
wait 0.2
expect new sound "Ending sparkle.mp3"
expect sound "laugh.mp3"
wait 0.5
shot groom_04_celebrated.png
# increaseLevel ran at creation: level 10 completed, the lowest locked level (2) opened.
expect setting Complete10 int 1
expect setting levelNum2 int 1

# Share once, past the parental gate.
tap "MainScreen_Share.png"
gate pass
expect new sound "TapButton.mp3"
wait 0.5

# Home, once, back to the level screen.
tap "home.png"
tap "home.png"
expect new sound "TapButton.mp3"
wait 1.2
expect scene LevelScreen
