set(APP_SOURCES
  app/App.cpp app/App.h
  app/AppPictures.cpp
  app/AppPrefs.cpp
  app/AssignedPicture.cpp app/AssignedPicture.h
  app/FileTypes.cpp app/FileTypes.h
  app/Globals.h
  app/MenuBar1.cpp app/MenuBar1.h
  app/PictureKind.h
  app/PictureLoad.cpp app/PictureLoad.h
  app/PictureResources.cpp app/PictureResources.h
  app/PrefsFileRead.cpp app/PrefsFileRead.h
  app/PrefsRecord.cpp app/PrefsRecord.h
  app/SelectInput.cpp
  app/ShownPicture.cpp app/ShownPicture.h
  app/Startup.cpp app/Startup.h
)
