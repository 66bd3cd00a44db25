set(APP_OUTPUT_SOURCES
  app/Buffer1.cpp app/Buffer1.h
  app/Buffer2.cpp app/Buffer2.h
  app/MakeFloating.cpp app/MakeFloating.h
  app/OutputArea.cpp app/OutputArea.h
  app/OutputWindow.cpp app/OutputWindow.h
  app/SetBuffer.cpp
)
