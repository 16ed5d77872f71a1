[Action]
StartStopScroll=MOUSEşLeft Click
IncreaseScrollSpeed=KEYBOARDşUp Arrow
DecreaseScrollSpeed=KEYBOARDşDown Arrow
RestartScroll=KEYBOARDşHome
EnterLeaveScroll=KEYBOARDşEscape
NextShortcut=KEYBOARDşRight Arrow
PrevShortcut=KEYBOARDşLeft Arrow
MultiKeySensitivity=2
