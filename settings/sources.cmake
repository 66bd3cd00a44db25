set(SETTINGS_SOURCES
  settings/AboutWindow.cpp settings/AboutWindow.h
  settings/IconPicture.cpp settings/IconPicture.h
  settings/Prefs.cpp settings/Prefs.h
  settings/PrefsLayout.cpp
  settings/PrefsWells.cpp
)
