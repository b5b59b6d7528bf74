# The tap stays on the home scene, so the expectation on line 5 fails and ends the run.
wait 0.1
tap 320 568
expect setting taps int 1
expect scene NextLayer
wait 1
