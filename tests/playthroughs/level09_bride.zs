# Level 9, the bride dress-up, entered from the level screen: one item in each of the eight categories (the
# lipstick list's locked item opened with a rewarded video), the celebration, the stored keys, one share,
# and the next button on. Points are design units at 640 x 1136.
screen 640x1136
seed 9

# Launch: the loading screen, the main screen, play, the level screen.
wait 7.2
expect scene MainScreen
wait 2.5
tap 408 288
wait 1.7
expect scene LevelScreen
wait 2.2
# Level 9 is locked: drag the strip 8 levels to the left (the drag starts 20 units in), hold still so it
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
move -5313 600
wait 2 frames
wait 0.5
up -5313 600
wait 0.5
ad rewarded ready
ad interstitial none
tap 320 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum9 int 1
expect scene LevelScreen
# The level is open now: tap it again, straight into the scene (no interstitial).
tap 320 522
wait 1.5
expect scene GirlDressup
expect no dialog
shot bride_01_fresh_start.png

# The main panel slides in (0.6 s wait, 0.7 s move), its list scrolls to the top in 1.0 s.
wait 1.3
expect sound "sfx_panel entry.mp3"
wait 1.2
shot bride_02_fresh.png
# A touch off every button and list writes the touch-up line.
tap 330 150
expect log exactly "WaterDrop[1]->setPosition(Vec2(330,150));"

# Category 1, the large overlay: thumb 1, then item 1 in the list the side panel brings.
tap "GirlDressup_MainThumb1.png"
expect new sound "TapButton.mp3"
wait 1.3
tap "GirlDressup_Thumb1_1.png"
expect new sound "particle1.mp3"
# The chosen item again: the tap sound only.
tap "GirlDressup_Thumb1_1.png"
expect new sound "TapButton.mp3"

# Category 2, the dress: item 3.
tap "GirlDressup_MainThumb2.png"
wait 1.3
tap "GirlDressup_Thumb2_3.png"
expect new sound "particle1.mp3"
wait 2 frames
shot bride_03_dressing.png

# Category 3, the lipstick: item 2 is locked; a rewarded video opens the whole list.
tap "GirlDressup_MainThumb3.png"
wait 1.3
tap "GirlDressup_Thumb3_2.png"
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting GirlDressupLockedItem3 float 1
expect setting GirlDressupLockedItem4 float 0
expect no dialog
tap "GirlDressup_Thumb3_2.png"
expect new sound "particle1.mp3"

# Category 4, the earrings: item 1.
tap "GirlDressup_MainThumb4.png"
wait 1.3
tap "GirlDressup_Thumb4_1.png"
expect new sound "particle1.mp3"

# The category list to its bottom: a drag upwards, held still before the lift.
down "GirlDressup_MainThumb4.png"
wait 2 frames
move 55 320
wait 2 frames
move 55 600
wait 2 frames
move 55 850
wait 0.5
up 55 850
wait 0.5

# Categories 5 to 8: necklace, nath, tika, bindi.
tap "GirlDressup_MainThumb5.png"
wait 1.3
tap "GirlDressup_Thumb5_1.png"
expect new sound "particle1.mp3"
tap "GirlDressup_MainThumb6.png"
wait 1.3
tap "GirlDressup_Thumb6_3.png"
expect new sound "particle1.mp3"
tap "GirlDressup_MainThumb7.png"
wait 1.3
tap "GirlDressup_Thumb7_1.png"
expect new sound "particle1.mp3"
wait 2 frames
shot bride_04_side_panel.png
tap "GirlDressup_MainThumb8.png"
wait 1.3
tap "GirlDressup_Thumb8_3.png"
expect new sound "particle1.mp3"

# Every category chosen: the sparkle and the two sounds within 0.2 s; next and share pulse.
wait 0.2
expect new sound "Ending sparkle.mp3"
expect sound "laugh.mp3"
wait 0.5
shot bride_05_celebrated.png
# increaseLevel ran at creation: level 9 completed, and the lowest locked level (2: only 1 and 9 were open)
# opened and chosen as the next one.
expect setting Complete9 int 1
expect setting levelNum2 int 1

# Share once, past the parental gate: the snapshot leaves the buttons and panels out.
tap "MainScreen_Share.png"
gate pass
expect new sound "TapButton.mp3"
wait 0.5

# Next leads on to the level increaseLevel chose, here through the loading screen and its interstitial.
ad interstitial ready
tap "next.png"
expect new sound "TapButton.mp3"
wait 0.7
expect scene LoadingScreen
