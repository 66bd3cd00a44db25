set(PADS_SOURCES
  pads/BigPad.cpp pads/BigPad.h
  pads/IndicatorLight.h
  pads/InputButtonControl.h
  pads/InputButtons.cpp
  pads/OffScreenPosition.cpp pads/OffScreenPosition.h
  pads/Pad.cpp pads/Pad.h
  pads/PadMenu.cpp
  pads/PadPlacement.cpp pads/PadPlacement.h
  pads/PadToggles.cpp
  pads/PadWindow.cpp pads/PadWindow.h
)
