# The first launch on the shared folder, alone, so the two copies after it find the first-run keys stored.
screen 640x1136
seed 3
wait 7.2
expect scene MainScreen
expect setting levelNum1 int 1
