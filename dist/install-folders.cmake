# Runs at install time before any file is put in place (included by the
# install code in dist/CMakeLists.txt). Records in the build folder which of
# the install's folders, and of their parents below the prefix, are not
# there yet: those are the folders uninstall.cmake may remove once they are
# empty. A folder that was there before, such as Debian's /usr/local/games,
# is not recorded and stays.
#
# The record holds one line per folder made, "<install root in hex>
# <folder below the prefix>", where the install root is DESTDIR followed by
# the prefix: a root holding any character (non-ASCII, a blank, a semicolon,
# a bracket) is kept exactly, and a folder is only ever matched with the
# root it was made below. Lines of earlier installs stay.
#   In: KREL_FOLDERS_RECORD (the record's path), KREL_INSTALL_FOLDERS (the
#       folders below the prefix that the install puts files in)
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
# The manifest that the uninstall reads is written one path a line: a line
# break in a path could not be told from the next path.
if(root MATCHES "[\n\r]")
  message(FATAL_ERROR "The game cannot be installed below a path that holds a line break: ${root}")
endif()
string(HEX "${root}" hexRoot)

set(record "")
if(EXISTS "${KREL_FOLDERS_RECORD}")
  file(READ "${KREL_FOLDERS_RECORD}" record)
endif()
if(NOT record STREQUAL "" AND NOT record MATCHES "\n$")
  string(APPEND record "\n")
endif()
# The folders are the build's own names (letters, digits, '/'): a list is safe.
foreach(folder IN LISTS KREL_INSTALL_FOLDERS)
  while(NOT folder STREQUAL "")
    set(path "${root}/${folder}")
    if(NOT EXISTS "${path}" AND NOT IS_SYMLINK "${path}")
      set(line "${hexRoot} ${folder}")
      string(FIND "\n${record}" "\n${line}\n" known)
      if(known LESS 0)
        string(APPEND record "${line}\n")
      endif()
    endif()
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
file(WRITE "${KREL_FOLDERS_RECORD}" "${record}")
