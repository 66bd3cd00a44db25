# The framework's file tests: one executable per file, each linked with the
# framework library. They need no display.
set(FW_FILES_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/files_binarystream_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files_filetype_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files_folderitem_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files_picture_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files_specialfolder_test.cpp
)
# Shared by the tests above (a scratch folder).
set(FW_FILES_TEST_HEADERS ${CMAKE_CURRENT_LIST_DIR}/files_scratch.h)
