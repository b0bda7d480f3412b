# Writes the menu entry at install time (included by the install code in
# dist/CMakeLists.txt). Exec= is a command line, read as a desktop entry
# reads one: a launcher path holding a blank or another reserved character
# is quoted, with ", `, $ and \ escaped inside the quotes; the value's own
# escapes then double every backslash, and a % (which starts a field code)
# is written twice.
#   In: KREL_INSTALL_NAME, KREL_LAUNCHER_PATH, KREL_DESKTOP_IN, KREL_DESKTOP_OUT
set(command "${KREL_LAUNCHER_PATH}")
if(command MATCHES "[\n\r]")
  message(FATAL_ERROR "A menu entry cannot start a launcher whose path holds a line break: ${command}")
endif()
if(command MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" command "${command}")
  string(REPLACE "\"" "\\\"" command "${command}")
  string(REPLACE "`" "\\`" command "${command}")
  string(REPLACE "$" "\\$" command "${command}")
  set(command "\"${command}\"")
endif()
string(REPLACE "\\" "\\\\" command "${command}")
string(REPLACE "%" "%%" command "${command}")
set(KREL_LAUNCHER "${command}")
file(READ "${KREL_DESKTOP_IN}" entry)
file(CONFIGURE OUTPUT "${KREL_DESKTOP_OUT}" CONTENT "${entry}" @ONLY)
