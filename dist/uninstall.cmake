# Undoes the last install made from this build folder, whatever its prefix:
# removes every file that install_manifest.txt (beside this script) lists,
# then the folders the install made (install_folders.txt, beside it) that
# are left empty, from the deepest up to the prefix. Never the prefix
# itself, a folder that was there before the install (Debian's
# /usr/local/games, say), a folder that holds anything else, nor any path
# the manifest does not list. DESTDIR is honoured as at install time.
#
#   cmake -P build/release/uninstall.cmake     (with sudo for a system prefix)
#   DESTDIR=/tmp/stage cmake -P build/release/uninstall.cmake
#
# A path may hold any character (non-ASCII, blanks, semicolons, brackets), so
# no path is ever split as a CMake list nor read by file(STRINGS): the files
# are read whole and cut at line ends only. The manifest is one path a line,
# each the prefix (install_prefix.txt, written by the install) followed by
# "/" and the file's place below it; CMake writes a semicolon of a path as a
# line end, and so is the prefix matched. A manifest whose lines are not all
# that shape is refused before anything is removed.
cmake_minimum_required(VERSION 3.25)

set(manifest "${CMAKE_CURRENT_LIST_DIR}/install_manifest.txt")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "Nothing was installed from this build folder: there is no ${manifest}")
endif()
file(READ "${manifest}" listing)
if(NOT listing MATCHES "\n$")
  string(APPEND listing "\n")
endif()
set(destdir "$ENV{DESTDIR}")

# The prefix given at install time. An install made before the prefix was
# recorded: the launcher's line, <prefix>/games/krel, gives it (the whole
# manifest must then read with it, as always).
set(prefixRecord "${CMAKE_CURRENT_LIST_DIR}/install_prefix.txt")
if(EXISTS "${prefixRecord}")
  file(READ "${prefixRecord}" prefix)
  set(prefixFrom "${prefixRecord}")
else()
  set(prefixFrom "from the launcher's line")
  string(FIND "\n${listing}" "/games/krel\n" launcher)
  if(launcher LESS 0)
    message(FATAL_ERROR "${manifest} does not list the launcher games/krel")
  endif()
  string(SUBSTRING "\n${listing}" 0 ${launcher} before)
  string(FIND "${before}" "\n" lineStart REVERSE)
  math(EXPR lineStart "${lineStart} + 1")
  string(SUBSTRING "${before}" ${lineStart} -1 prefix)
endif()

# Each line: the prefix as the manifest writes it, "/", then a place below
# it made of the build's own names (letters, digits, "_", "-", "+", "."; no
# part that starts with a dot). Those places are safe in a list.
string(REPLACE ";" "\n" head "${prefix}")
string(APPEND head "/")
string(LENGTH "${head}" headLength)
set(places "")
set(rest "${listing}")
while(NOT rest STREQUAL "")
  string(SUBSTRING "${rest}" 0 ${headLength} start)
  if(NOT start STREQUAL head)
    string(FIND "${rest}" "\n" end)
    string(SUBSTRING "${rest}" 0 ${end} line)
    message(FATAL_ERROR "${manifest} lists '${line}', which is not below the prefix '${prefix}' of the "
                        "install (${prefixFrom}): nothing was removed")
  endif()
  string(SUBSTRING "${rest}" ${headLength} -1 rest)
  string(FIND "${rest}" "\n" end)
  string(SUBSTRING "${rest}" 0 ${end} place)
  math(EXPR end "${end} + 1")
  string(SUBSTRING "${rest}" ${end} -1 rest)
  if(NOT place MATCHES "^[A-Za-z0-9_+-][A-Za-z0-9_.+-]*(/[A-Za-z0-9_+-][A-Za-z0-9_.+-]*)*$")
    message(FATAL_ERROR "${manifest} lists '${prefix}/${place}', not a file the game installs: nothing was "
                        "removed")
  endif()
  list(APPEND places "${place}")
endwhile()
if(NOT "games/krel" IN_LIST places)
  message(FATAL_ERROR "${manifest} does not list the launcher games/krel")
endif()

# Where the files are on disk, and the record of the folders the installs
# made: lines "<root in hex> <folder below the prefix>" (an older record:
# "<root>/<folder>"), the root being DESTDIR followed by the prefix.
set(root "${destdir}${prefix}")
string(HEX "${root}" hexRoot)
set(folderRecord "${CMAKE_CURRENT_LIST_DIR}/install_folders.txt")
set(record "")
if(EXISTS "${folderRecord}")
  file(READ "${folderRecord}" record)
  string(PREPEND record "\n")
  if(NOT record MATCHES "\n$")
    string(APPEND record "\n")
  endif()
else()
  message(STATUS "No ${folderRecord}: the folders are left as they are")
endif()
# Whether the install made the folder: it, or a folder above it below the
# prefix, is recorded for this root.
function(made_by_install folder result)
  set(${result} FALSE PARENT_SCOPE)
  while(NOT folder STREQUAL "")
    string(FIND "${record}" "\n${hexRoot} ${folder}\n" new)
    string(FIND "${record}" "\n${root}/${folder}\n" old)
    if(new GREATER_EQUAL 0 OR old GREATER_EQUAL 0)
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endfunction()

set(removedFiles 0)
set(folders "")
foreach(place IN LISTS places)
  set(path "${root}/${place}")
  if(IS_SYMLINK "${path}" OR (EXISTS "${path}" AND NOT IS_DIRECTORY "${path}"))
    file(REMOVE "${path}")
    math(EXPR removedFiles "${removedFiles} + 1")
  endif()
  get_filename_component(folder "${place}" DIRECTORY)
  while(NOT folder STREQUAL "")
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
# A folder's own folders name it in front: in descending order each comes
# before the folder that holds it.
list(SORT folders ORDER DESCENDING)

# Each folder the install made, once it is empty (rmdir removes nothing else).
set(removedFolders 0)
foreach(folder IN LISTS folders)
  set(path "${root}/${folder}")
  if(IS_SYMLINK "${path}" OR NOT IS_DIRECTORY "${path}")
    continue()
  endif()
  made_by_install("${folder}" ours)
  if(NOT ours)
    continue()
  endif()
  execute_process(COMMAND rmdir -- "${path}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    math(EXPR removedFolders "${removedFolders} + 1")
  endif()
endforeach()

# The folders still there (they hold something else) stay recorded for the
# next uninstall; those of other roots stay as they are.
if(EXISTS "${folderRecord}")
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${root}/${folder}")
      string(REPLACE "\n${hexRoot} ${folder}\n" "\n" record "${record}")
      string(REPLACE "\n${root}/${folder}\n" "\n" record "${record}")
    endif()
  endforeach()
  string(SUBSTRING "${record}" 1 -1 record)
  if(record STREQUAL "")
    file(REMOVE "${folderRecord}")
  else()
    file(WRITE "${folderRecord}" "${record}")
  endif()
endif()
message(STATUS "Removed ${removedFiles} files and ${removedFolders} folders below ${root}")
