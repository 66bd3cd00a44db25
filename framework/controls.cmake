# Controls, menus and dialogs (paths relative to framework/).
set(FW_CONTROLS_SOURCES
  ContextMenu.cpp ContextMenu.h
  Dialogs.h
  Keyboard.cpp Keyboard.h
  Menu.cpp Menu.h
  MsgBox.cpp
  OpenDialog.cpp
  TestHooks.h
  controls/BevelButton.cpp controls/BevelButton.h
  controls/Canvas.cpp controls/Canvas.h
  controls/GroupBox.cpp controls/GroupBox.h
  controls/Line.cpp controls/Line.h
  controls/PushButton.cpp controls/PushButton.h
  controls/RadioButton.cpp controls/RadioButton.h
  controls/RoundRectangle.cpp controls/RoundRectangle.h
  controls/Slider.cpp controls/Slider.h
  controls/StaticText.cpp controls/StaticText.h
  controls/TextField.cpp controls/TextField.h
  controls/TextStyle.cpp controls/TextStyle.h
  controls/Timer.cpp controls/Timer.h
)
