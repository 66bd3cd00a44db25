# Runs at install time (cmake --install, DESTDIR honoured): links
# <prefix>/bin/corvane to the installed program and writes the desktop entry
# that starts it. Needs CORVANE_INSTALL_DIR, the program's folder under the
# prefix.

set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${root}/bin")
file(CREATE_LINK "../${CORVANE_INSTALL_DIR}/bin/corvane" "${root}/bin/corvane" SYMBOLIC)
message(STATUS "Installing: ${root}/bin/corvane")

# The entry's Exec holds the program's path as one quoted argument: inside
# the quotes \ " ` $ take a backslash, % is doubled, and then every backslash
# is doubled again for the entry's string escapes.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/corvane")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
set(CORVANE_EXEC "\"${exec}\"")
file(READ "${CMAKE_CURRENT_LIST_DIR}/corvane.desktop.in" entry)
string(CONFIGURE "${entry}" entry @ONLY)
file(MAKE_DIRECTORY "${root}/share/applications")
file(WRITE "${root}/share/applications/corvane.desktop" "${entry}")
message(STATUS "Installing: ${root}/share/applications/corvane.desktop")
