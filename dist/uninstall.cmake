# Undoes the last install made from this build folder, exactly as recorded
# beside this script: install_destination.txt (DESTDIR and prefix, written
# by the install's last step), install_manifest.txt (CMake's list of the
# files) and install_folders.txt (the folders installs made). It removes the
# files the manifest lists, then the folders the install made that are left
# empty, from the deepest up to the prefix; then it retires the record, so a
# second run has nothing to undo. Never the prefix itself, a folder that was
# there before the install (Debian's /usr/local/games, say), a folder that
# holds anything else, any path the manifest does not list, nor anything
# through a symbolic link below the prefix (a link the install did not
# make: it makes none). The prefix itself may be a link (the user's choice).
#
#   cmake -P build/release/uninstall.cmake     (with sudo for a system prefix)
#   DESTDIR=/tmp/stage cmake -P build/release/uninstall.cmake
#
# It runs with the DESTDIR the install had, or removes nothing and says how
# to run it. It removes nothing either when the manifest or the record does
# not read as the install wrote them, or when it cannot remove every file it
# should (another user's install). What it leaves (files below a link) stays
# in the record, to finish later; the status is then 1.
#
# A path may hold any character (non-ASCII, blanks, semicolons, brackets), so
# no path is ever split as a CMake list nor read by file(STRINGS): the files
# are read whole and cut at line ends only. The manifest is one path a line,
# each the prefix followed by "/" and the file's place below it; CMake writes
# a semicolon of a path as a line end, and so is the prefix matched.
cmake_minimum_required(VERSION 3.25)

set(build "${CMAKE_CURRENT_LIST_DIR}")
set(manifest "${build}/install_manifest.txt")
set(destinationRecord "${build}/install_destination.txt")
set(prefixRecord "${build}/install_prefix.txt")
set(folderRecord "${build}/install_folders.txt")

# A word as a shell reads it back: quoted when it holds anything but plain
# path characters.
function(shell_word text result)
  if(text MATCHES "^[A-Za-z0-9_/.,:@%+=-]+$")
    set(${result} "${text}" PARENT_SCOPE)
  else()
    string(REPLACE "'" "'\\''" text "${text}")
    set(${result} "'${text}'" PARENT_SCOPE)
  endif()
endfunction()
# DESTDIR as a full path (a relative one is below the current folder), or
# empty.
function(full_destdir destdir result)
  if(NOT destdir STREQUAL "" AND NOT IS_ABSOLUTE "${destdir}")
    set(destdir "${CMAKE_CURRENT_BINARY_DIR}/${destdir}")
  endif()
  set(${result} "${destdir}" PARENT_SCOPE)
endfunction()
# A DESTDIR to compare: "//" as "/", no "/" at the end ("/" is none).
function(same_place_form path result)
  string(REGEX REPLACE "//+" "/" path "${path}")
  string(REGEX REPLACE "/$" "" path "${path}")
  set(${result} "${path}" PARENT_SCOPE)
endfunction()
# Writes a record whole, then puts it in place: never one cut short.
function(write_record file text)
  file(WRITE "${file}.part" "${text}")
  file(RENAME "${file}.part" "${file}")
endfunction()

execute_process(COMMAND id -u OUTPUT_VARIABLE me OUTPUT_STRIP_TRAILING_WHITESPACE)
shell_word("${CMAKE_CURRENT_LIST_FILE}" self)
# The command that undoes the recorded install (its DESTDIR in ${destdir}),
# after `lead` ("sudo ", "env -u DESTDIR " or nothing).
function(undo_command lead result)
  if(destdir STREQUAL "")
    set(${result} "${lead}cmake -P ${self}" PARENT_SCOPE)
  else()
    shell_word("${destdir}" word)
    set(${result} "${lead}DESTDIR=${word} cmake -P ${self}" PARENT_SCOPE)
  endif()
endfunction()

if(NOT EXISTS "${manifest}")
  message(STATUS "Nothing to undo: no install from ${build} is recorded (it was uninstalled already, or none "
                 "was made): nothing was removed")
  return()
endif()
file(READ "${manifest}" listing)
if(NOT listing MATCHES "\n$")
  string(APPEND listing "\n")
endif()
full_destdir("$ENV{DESTDIR}" destdirNow)
set(installer "")

if(EXISTS "${destinationRecord}")
  # The install's own record: DESTDIR, prefix and user id, a line each.
  file(READ "${destinationRecord}" destination)
  if(NOT destination MATCHES "^([^\n]*)\n([^\n]+)\n([0-9]+)\n$")
    message(FATAL_ERROR "${destinationRecord} does not read as an install writes it: nothing was removed")
  endif()
  set(destdir "${CMAKE_MATCH_1}")
  set(prefix "${CMAKE_MATCH_2}")
  set(installer "${CMAKE_MATCH_3}")
  set(prefixFrom "${destinationRecord}")
  same_place_form("${destdir}" recorded)
  same_place_form("${destdirNow}" given)
  if(NOT recorded STREQUAL given)
    # The command that undoes it: with that DESTDIR, or with none (sudo
    # passes none on; without sudo the one of the moment is taken away).
    set(lead "")
    if(installer STREQUAL "0" AND NOT me STREQUAL "0")
      set(lead "sudo ")
    elseif(destdir STREQUAL "")
      set(lead "env -u DESTDIR ")
    endif()
    undo_command("${lead}" command)
    if(destdir STREQUAL "")
      set(made "with no DESTDIR")
    else()
      set(made "with DESTDIR=${destdir}")
    endif()
    if(destdirNow STREQUAL "")
      set(now "with no DESTDIR")
    else()
      set(now "with DESTDIR=${destdirNow}")
    endif()
    message(FATAL_ERROR "The last install from ${build} was made ${made} (into ${destdir}${prefix}); this "
                        "uninstall runs ${now}, which is another place: nothing was removed. To undo that "
                        "install, run:\n    ${command}")
  endif()
else()
  # A record from before the destination was: the prefix alone
  # (install_prefix.txt) or, older still, only the launcher's line,
  # <prefix>/games/krel, gives it. Which DESTDIR that install had is known
  # only from the folders it made: below this DESTDIR and prefix, and below
  # no other DESTDIR with that prefix, or nothing is removed.
  set(destdir "${destdirNow}")
  if(EXISTS "${prefixRecord}")
    file(READ "${prefixRecord}" prefix)
    set(prefixFrom "${prefixRecord}")
  else()
    set(prefixFrom "from the launcher's line")
    string(FIND "\n${listing}" "/games/krel\n" launcher)
    if(launcher LESS 0)
      message(FATAL_ERROR "${manifest} does not list the launcher games/krel: nothing was removed")
    endif()
    string(SUBSTRING "\n${listing}" 0 ${launcher} before)
    string(FIND "${before}" "\n" lineStart REVERSE)
    math(EXPR lineStart "${lineStart} + 1")
    string(SUBSTRING "${before}" ${lineStart} -1 prefix)
  endif()
  set(root "${destdir}${prefix}")
  string(HEX "${root}" hexRoot)
  string(HEX "${prefix}" hexPrefix)
  set(here FALSE)
  set(elsewhere FALSE)
  set(lines "")
  if(EXISTS "${folderRecord}")
    file(READ "${folderRecord}" lines)
  endif()
  while(NOT lines STREQUAL "")
    string(FIND "${lines}" "\n" end)
    if(end LESS 0)
      set(line "${lines}")
      set(lines "")
    else()
      string(SUBSTRING "${lines}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${lines}" ${end} -1 lines)
    endif()
    if(line MATCHES "^([0-9a-f]+) ")
      set(lineRoot "${CMAKE_MATCH_1}")
      if(lineRoot STREQUAL hexRoot)
        set(here TRUE)
      elseif(lineRoot MATCHES "${hexPrefix}$")
        set(elsewhere TRUE)
      endif()
    else()
      # The oldest form, "<root>/<folder>".
      string(FIND "${line}" "${root}/" at)
      string(FIND "${line}" "${prefix}/" prefixAt)
      if(at EQUAL 0)
        set(here TRUE)
      elseif(prefixAt GREATER_EQUAL 0)
        set(elsewhere TRUE)
      endif()
    endif()
  endwhile()
  if(NOT here OR elsewhere)
    shell_word("${prefix}" prefixWord)
    if(elsewhere)
      set(why "installs from it were made below other places with that prefix too")
    else()
      set(why "no install from it is known to have made folders below ${root}")
    endif()
    message(FATAL_ERROR "The last install from ${build} was recorded by an older version, without its DESTDIR, "
                        "and ${why}: nothing was removed. Install again the same way, which records the whole "
                        "destination, then uninstall:\n"
                        "    DESTDIR=<as then> cmake --install ${build} --prefix ${prefixWord}\n"
                        "    DESTDIR=<as then> cmake -P ${self}\n"
                        "(without DESTDIR= when the install had none, and with sudo in front when it was made "
                        "with sudo)")
  endif()
endif()
set(root "${destdir}${prefix}")
string(HEX "${root}" hexRoot)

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
# A manifest of an older record must be an install's whole list (a record
# of the install's own may list what an uninstall left).
if(NOT EXISTS "${destinationRecord}" AND NOT "games/krel" IN_LIST places)
  message(FATAL_ERROR "${manifest} does not list the launcher games/krel: nothing was removed")
endif()

# The folders below the prefix that hold the files, each parent before its
# own folders (in ascending order a folder's name comes before those it
# holds). One that is a symbolic link, and every folder below it, is not the
# install's: nothing is removed through it.
set(folders "")
set(last "")
foreach(place IN LISTS places)
  get_filename_component(folder "${place}" DIRECTORY)
  # The manifest lists a folder's files together: each folder once.
  if(folder STREQUAL last)
    continue()
  endif()
  set(last "${folder}")
  while(NOT folder STREQUAL "")
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders)
set(links "")
set(linked "")
foreach(folder IN LISTS folders)
  get_filename_component(parent "${folder}" DIRECTORY)
  if(IS_SYMLINK "${root}/${folder}")
    list(APPEND links "${folder}")
    list(APPEND linked "${folder}")
  elseif(NOT parent STREQUAL "" AND parent IN_LIST linked)
    list(APPEND linked "${folder}")
  endif()
endforeach()

# What each listed place holds now: a file to remove (or a link in its
# place: the link goes, never what it names), nothing (gone already), or
# something to leave: a folder in its place, or a file below a link.
set(remove "")
set(left "")
set(leftText "")
set(writeFolders "")
foreach(place IN LISTS places)
  get_filename_component(folder "${place}" DIRECTORY)
  set(path "${root}/${place}")
  if(folder IN_LIST linked)
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
      list(APPEND left "${place}")
    endif()
  elseif(IS_SYMLINK "${path}" OR (EXISTS "${path}" AND NOT IS_DIRECTORY "${path}"))
    list(APPEND remove "${place}")
    list(APPEND writeFolders "${folder}")
  elseif(EXISTS "${path}")
    list(APPEND left "${place}")
    string(APPEND leftText "\n  ${path}: a folder is in its place, not the file the install put there")
  endif()
endforeach()
foreach(link IN LISTS links)
  file(READ_SYMLINK "${root}/${link}" target)
  set(count 0)
  set(names "")
  foreach(place IN LISTS left)
    string(FIND "${place}" "${link}/" at)
    if(at EQUAL 0)
      math(EXPR count "${count} + 1")
      if(count EQUAL 1)
        set(names "${place}")
      elseif(count LESS_EQUAL 3)
        string(APPEND names ", ${place}")
      endif()
    endif()
  endforeach()
  if(count GREATER 0)
    if(count GREATER 3)
      math(EXPR more "${count} - 3")
      string(APPEND names " and ${more} more")
    endif()
    string(APPEND leftText "\n  ${count} files below ${root}/${link}, a symbolic link (to ${target}) that the "
                           "install did not make: what it leads to is not the install's to remove (${names})")
  endif()
endforeach()

# Every folder a file goes from must be writable, or nothing is removed.
list(REMOVE_DUPLICATES writeFolders)
set(paths "")
foreach(folder IN LISTS writeFolders)
  string(APPEND paths "${root}/${folder}\n")
endforeach()
set(closed "")
if(NOT paths STREQUAL "")
  # One shell for them all; the paths go one a line in one argument.
  execute_process(COMMAND sh -c "printf %s \"$1\" | while IFS= read -r p; do [ -w \"$p\" ] || printf '\\n  %s' \"$p\"; done"
                          sh "${paths}" OUTPUT_VARIABLE closed)
endif()
if(NOT closed STREQUAL "")
  set(advice "as the user who made the install")
  if(installer STREQUAL "0" AND NOT me STREQUAL "0")
    undo_command("sudo " command)
    set(advice "with sudo, as the install was made:\n    ${command}")
  endif()
  message(FATAL_ERROR "You cannot remove files from these folders:${closed}\nNothing was removed. Run the "
                      "uninstall ${advice}")
endif()

set(removedFiles 0)
foreach(place IN LISTS remove)
  file(REMOVE "${root}/${place}")
  math(EXPR removedFiles "${removedFiles} + 1")
endforeach()

# Whether the install made the folder: it, or a folder above it below the
# prefix, is recorded for this root (an older record: "<root>/<folder>").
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

# Each folder the install made, once it is empty (rmdir removes nothing
# else), the deepest first: in descending order each comes before the folder
# that holds it.
list(REVERSE folders)
set(ours "")
set(paths "")
foreach(folder IN LISTS folders)
  set(path "${root}/${folder}")
  if(folder IN_LIST linked OR NOT IS_DIRECTORY "${path}")
    continue()
  endif()
  made_by_install("${folder}" made)
  if(made)
    list(APPEND ours "${folder}")
    string(APPEND paths "${path}\n")
  endif()
endforeach()
set(removedFolders 0)
if(NOT paths STREQUAL "")
  # One rmdir for them all, in that order; the paths go one a line in one
  # argument.
  execute_process(COMMAND sh -c "printf %s \"$1\" | xargs -r -d '\\n' rmdir --" sh "${paths}"
                  OUTPUT_QUIET ERROR_QUIET)
  foreach(folder IN LISTS ours)
    if(NOT IS_DIRECTORY "${root}/${folder}")
      math(EXPR removedFolders "${removedFolders} + 1")
    endif()
  endforeach()
endif()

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
    write_record("${folderRecord}" "${record}")
  endif()
endif()

message(STATUS "Removed ${removedFiles} files and ${removedFolders} folders below ${root}")
if(left STREQUAL "")
  # All undone: the record goes, and a second run has nothing to undo.
  file(REMOVE "${destinationRecord}" "${prefixRecord}" "${manifest}")
  return()
endif()

# What is left stays recorded, with the destination now known for certain.
set(kept "")
foreach(place IN LISTS left)
  string(APPEND kept "${head}${place}\n")
endforeach()
if(NOT EXISTS "${destinationRecord}")
  write_record("${destinationRecord}" "${destdir}\n${prefix}\n${me}\n")
  file(REMOVE "${prefixRecord}")
endif()
write_record("${manifest}" "${kept}")
list(LENGTH left leftCount)
undo_command("" command)
message(FATAL_ERROR "The install below ${root} is not wholly undone: ${leftCount} of its files were left where "
                    "they are:${leftText}\nThey stay in ${manifest}: once what holds them is gone (the link "
                    "or folder removed), run the uninstall again to finish:\n    ${command}")
