# The install's first code, run before any file or folder is put in place
# (included by the install code in dist/CMakeLists.txt):
#  - works out the install's destination, the root: DESTDIR (a relative one
#    below the folder the install runs in) followed by the prefix (a relative
#    one likewise), and refuses a root the records or CMake cannot hold;
#  - makes the build folder's records writable by whoever installs now: a
#    record made by an earlier install as another user (a sudo install in a
#    build folder of the user's own) is replaced by a copy of the user's, so
#    this install can replace it in turn (CMake itself writes
#    install_manifest.txt last and cannot write over a file of root's);
#  - records which of the install's folders, and of their parents below the
#    prefix, are not there yet: those are the folders uninstall.cmake may
#    remove once they are empty. A folder that was there before, such as
#    Debian's /usr/local/games, is not recorded and stays.
#
# The folder record holds one line per folder made, "<root in hex> <folder
# below the prefix>": a root holding any character (non-ASCII, a blank, a
# semicolon, a bracket) is kept exactly, and a folder is only ever matched
# with the root it was made below. Lines of earlier installs stay.
#   In: KREL_BUILD_DIR (the build folder, which holds the records),
#       KREL_INSTALL_FOLDERS (the folders below the prefix that the install
#       puts files in)
#   Out: KREL_INSTALL_DESTDIR (DESTDIR as a full path, or empty),
#        KREL_INSTALLED_PREFIX (the prefix as the manifest's lines begin with
#        it); install-end.cmake records both once every file is in place

# A relative prefix (`--prefix games`) puts the files below the folder the
# install runs in, and the manifest lists them with that folder in front:
# so is the prefix recorded, and the uninstall finds them from any folder.
# A relative DESTDIR is below that folder too.
set(KREL_INSTALLED_PREFIX "${CMAKE_INSTALL_PREFIX}")
if(NOT IS_ABSOLUTE "${KREL_INSTALLED_PREFIX}")
  set(KREL_INSTALLED_PREFIX "${CMAKE_CURRENT_BINARY_DIR}/${KREL_INSTALLED_PREFIX}")
endif()
set(KREL_INSTALL_DESTDIR "$ENV{DESTDIR}")
if(NOT KREL_INSTALL_DESTDIR STREQUAL "" AND NOT IS_ABSOLUTE "${KREL_INSTALL_DESTDIR}")
  set(KREL_INSTALL_DESTDIR "${CMAKE_CURRENT_BINARY_DIR}/${KREL_INSTALL_DESTDIR}")
endif()
set(root "${KREL_INSTALL_DESTDIR}${KREL_INSTALLED_PREFIX}")
# The manifest that the uninstall reads is written one path a line: a line
# break in a path could not be told from the next path.
if(root MATCHES "[\n\r]")
  message(FATAL_ERROR "The game cannot be installed below a path that holds a line break: ${root}")
endif()
# CMake makes an install's folders with every backslash turned into a "/"
# and then looks for them at the path as given: the folders would go to
# another path, and no file would follow.
if(root MATCHES "\\\\")
  message(FATAL_ERROR "The game cannot be installed below a path that holds a backslash (CMake's install "
                      "takes it for a '/' when it makes folders): ${root}")
endif()

# The records are written in the build folder: it must be the user's to
# write. A record another user made there (root's, after a sudo install):
# the folder is the user's, so a copy of the user's own can take its place,
# the same lines until this install replaces them. One shell tells which
# ("." for the folder itself).
set(records install_manifest.txt install_destination.txt install_prefix.txt install_folders.txt)
execute_process(COMMAND sh -c "cd \"$1\" || exit 1; shift; [ -w . ] || echo .
                               for name; do [ -f \"$name\" ] && [ ! -L \"$name\" ] && [ ! -w \"$name\" ] && echo \"$name\"; done; exit 0"
                        sh "${KREL_BUILD_DIR}" ${records}
                OUTPUT_VARIABLE closed RESULT_VARIABLE status)
# (This runs with the policies of an install script: no IN_LIST.)
string(REPLACE "\n" ";" closed "${closed}")
list(FIND closed "." folderClosed)
if(NOT status EQUAL 0 OR folderClosed GREATER_EQUAL 0)
  message(FATAL_ERROR "This install cannot be recorded in the build folder ${KREL_BUILD_DIR}, which you cannot "
                      "write (was it built with sudo?): nothing was installed. Install as the user who built "
                      "it, or build it as your own user.")
endif()
foreach(name IN LISTS closed)
  list(FIND records "${name}" known)
  if(known GREATER_EQUAL 0)
    set(file "${KREL_BUILD_DIR}/${name}")
    file(REMOVE "${file}.part")
    file(COPY_FILE "${file}" "${file}.part")
    file(RENAME "${file}.part" "${file}")
    message(STATUS "Replaced ${file}, which another user's install had left, by a copy of your own")
  endif()
endforeach()

string(HEX "${root}" hexRoot)
set(folderRecord "${KREL_BUILD_DIR}/install_folders.txt")
set(record "")
if(EXISTS "${folderRecord}")
  file(READ "${folderRecord}" record)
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
# Written whole, then put in place: never a record cut short.
file(WRITE "${folderRecord}.part" "${record}")
file(RENAME "${folderRecord}.part" "${folderRecord}")
