# A later launch on the shared folder: both copies' changes are on disk.
screen 640x1136
seed 7
expect setting is_sound_off bool true
expect setting Complete1 int 1
expect setting levelNum2 int 1
expect setting levelNum1 int 1
expect setting isFirst bool true
