# The application shell: launch, the main screen, the sound switch off and on, the level screen, a locked
# level opened with a rewarded video, back to the main screen, and the quit dialog answered "Keep Playing".
screen 640x1136
seed 7

# The first loading screen leads to the main screen after 6 s and a 1 s fade, with no advertisement.
expect scene LoadingScreen
wait 3
shot shell_loading.png
wait 4.2
expect scene MainScreen
wait 2.5
shot shell_main.png

# Sound off, then on again: the switch is stored at once.
tap "MainScreen_SoundON.png"
expect new sound "TapButton.mp3"
expect setting is_sound_off bool true
tap "MainScreen_SoundOFF.png"
expect new sound "TapButton.mp3"
expect setting is_sound_off bool false

# Play: the button hops, then the level screen fades in; the strip settles on level 1.
tap 408 288
expect new sound "particle1.mp3"
wait 1.7
expect scene LevelScreen
wait 2.2
shot shell_levels.png

# Level 2 is locked: drag the strip one level to the left, hold still so it does not glide on, and open
# it with a rewarded video watched to the end.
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
tap 480 522
expect dialog "Watch a video ad to get this for free"
dialog positive
wait 1.5
expect setting levelNum2 int 1
expect setting reward_test bool false
expect scene LevelScreen
shot shell_level_opened.png

# Home leads back to the main screen.
tap "home.png"
expect new sound "TapButton.mp3"
wait 1.2
expect scene MainScreen
wait 2.5

# The quit dialog: "Keep Playing" leaves the main screen as it was.
back
expect dialog "Are you sure you want to quit the game?"
dialog negative
wait 0.5
expect no dialog
expect scene MainScreen
