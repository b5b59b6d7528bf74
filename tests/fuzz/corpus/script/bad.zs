wait 0.1
tap 320
