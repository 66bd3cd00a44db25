# The tests of the framework's controls, menus, dialogs and windows: one
# executable per file, each built with FW_CONTROLS_TEST_SUPPORT and linked with
# the framework library. They run on the test X server and click and type
# through xdotool.
set(FW_CONTROLS_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/controls_bevelbutton_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls_dialogs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls_menu_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls_painting_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls_pushbutton_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls_radiobutton_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls_slider_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls_textfield_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls_timer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_build_test.cpp
)
set(FW_CONTROLS_TEST_SUPPORT
  ${CMAKE_CURRENT_LIST_DIR}/controls_testwindow.h
)
