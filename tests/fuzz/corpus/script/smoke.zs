# A short run through the tests' own application: a tap on the button, the back key's question answered
# both ways, and the scene it leads to.
seed 3
wait 0.1
tap 320 568
expect sound "tap.mp3"
expect setting taps int 1
expect log "button tapped"
back
expect dialog "Quit?"
dialog negative
expect no dialog
back
dialog positive
wait 0.1
expect scene NextLayer
shot next.png
