# The first launch on a fresh store: the loading screen, the first-run keys (the lock keys as floats, 0.0 =
# locked), level 1 open, and the main screen once the fade that starts at 6 s has run its 1 s.
screen 640x1136
seed 1

expect scene LoadingScreen
expect setting isFirst bool true
expect setting MakeupLockedItem1 float 0
expect setting MakeupLockedItem2 float 0
expect setting MakeupLockedItem3 float 0
expect setting MakeupLockedItem4 float 0
expect setting MakeupLockedItem5 float 0
expect setting MakeupLockedItem6 float 0
expect setting MakeupLockedItem7 float 0
expect setting MakeupLockedItem8 float 0
expect setting MakeupLockedItem9 float 0
expect setting MakeupLockedItem10 float 0
expect setting MakeupLockedItem11 float 0
expect setting GirlDressupLockedItem1 float 0
expect setting GirlDressupLockedItem2 float 0
expect setting GirlDressupLockedItem3 float 0
expect setting GirlDressupLockedItem4 float 0
expect setting GirlDressupLockedItem5 float 0
expect setting GirlDressupLockedItem6 float 0
expect setting GirlDressupLockedItem7 float 0
expect setting GirlDressupLockedItem8 float 0
expect setting BoyDressupLockedItem1 float 0
expect setting BoyDressupLockedItem2 float 0
expect setting BoyDressupLockedItem3 float 0
expect setting BoyDressupLockedItem4 float 0
expect setting BoyDressupLockedItem5 float 0
expect setting BoyDressupLockedItem6 float 0
expect setting HairstyleLockedItem1 float 0
expect setting HairstyleLockedItem2 float 0
expect setting HairstyleLockedItem3 float 0
expect setting MahendiLockedItem1 float 0
expect setting levelNum1 int 1

wait 7.5
expect scene MainScreen
