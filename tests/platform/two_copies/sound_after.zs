# Copy B idles on the main screen while copy A plays level 1 to its end, then switches the sound off.
screen 640x1136
seed 5
wait 7.2
expect scene MainScreen
signal b-ready
wait for a-done
tap "MainScreen_SoundON.png"
wait 0.2
expect setting is_sound_off bool true
expect setting Complete1 int 1
expect setting levelNum2 int 1
