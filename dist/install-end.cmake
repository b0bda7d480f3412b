# The install's last code, once every file is in place (included by the
# install code in dist/CMakeLists.txt): records the install's whole
# destination in the build folder's install_destination.txt, three lines:
#   DESTDIR as a full path (an empty line without one)
#   the prefix, as the manifest's lines begin with it
#   the user id the install ran as (the uninstall names sudo when it was 0)
# CMake writes install_manifest.txt right after: together they are the
# record uninstall.cmake undoes. The record of an older install, which held
# the prefix alone (install_prefix.txt), goes.
#   In: KREL_BUILD_DIR, KREL_INSTALL_DESTDIR, KREL_INSTALLED_PREFIX (install-begin.cmake)
execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
set(destinationRecord "${KREL_BUILD_DIR}/install_destination.txt")
# Written whole, then put in place: never a record cut short.
file(WRITE "${destinationRecord}.part" "${KREL_INSTALL_DESTDIR}\n${KREL_INSTALLED_PREFIX}\n${user}\n")
file(RENAME "${destinationRecord}.part" "${destinationRecord}")
file(REMOVE "${KREL_BUILD_DIR}/install_prefix.txt")
