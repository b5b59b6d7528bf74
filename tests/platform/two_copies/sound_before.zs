# Copy B switches the sound off while copy A, already running, has not yet played level 1.
screen 640x1136
seed 5
wait 7.2
expect scene MainScreen
wait for a-ready
tap "MainScreen_SoundON.png"
wait 0.2
expect setting is_sound_off bool true
signal b-done
