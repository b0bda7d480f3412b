# Uninstalls what `cmake --install` put in place from this build folder:
# every file that install_manifest.txt (beside this script) lists, then the
# folders the install made that are left empty, from the deepest up to the
# prefix (never the prefix itself, nor a folder that holds anything else).
# DESTDIR is honoured as at install time.
#
#   sudo cmake -P build/release/uninstall.cmake         # a system prefix
#   cmake -P build/release/uninstall.cmake              # ~/.local
#   DESTDIR=/tmp/stage cmake -P build/release/uninstall.cmake
cmake_minimum_required(VERSION 3.25)

set(manifest "${CMAKE_CURRENT_LIST_DIR}/install_manifest.txt")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "Nothing was installed from this build folder: there is no ${manifest}")
endif()
file(STRINGS "${manifest}" files)
set(destdir "$ENV{DESTDIR}")

# The prefix given at install time: where the launcher <prefix>/games/krel lies.
set(prefix "")
foreach(file IN LISTS files)
  if(file MATCHES "^(.*)/games/krel$")
    set(prefix "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(prefix STREQUAL "")
  message(FATAL_ERROR "${manifest} does not list the launcher games/krel")
endif()
string(LENGTH "${prefix}/" prefixLength)

set(removedFiles 0)
set(folders "")
foreach(file IN LISTS files)
  set(path "${destdir}${file}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    file(REMOVE "${path}")
    math(EXPR removedFiles "${removedFiles} + 1")
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  list(APPEND folders "${folder}")
endforeach()
list(REMOVE_DUPLICATES folders)

# Each file's folder and its parents while they are empty, below the prefix.
set(removedFolders 0)
foreach(folder IN LISTS folders)
  set(current "${folder}")
  while(TRUE)
    string(SUBSTRING "${current}/" 0 ${prefixLength} head)
    if(NOT head STREQUAL "${prefix}/" OR current STREQUAL prefix)
      break()
    endif()
    set(path "${destdir}${current}")
    if(IS_SYMLINK "${path}" OR NOT IS_DIRECTORY "${path}")
      break()
    endif()
    file(GLOB entries LIST_DIRECTORIES true "${path}/*" "${path}/.*")
    if(entries)
      break()
    endif()
    file(REMOVE_RECURSE "${path}")
    math(EXPR removedFolders "${removedFolders} + 1")
    get_filename_component(current "${current}" DIRECTORY)
  endwhile()
endforeach()
message(STATUS "Removed ${removedFiles} files and ${removedFolders} folders below ${destdir}${prefix}")
