# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time, when the prefix the files go under is known (a `cmake --install --prefix`,
# CPack's, debhelper's): fills in the guide's path and installs the page compressed, without a
# name or a time stamp in the gzip header. Expects `page` (the page as built, the guide's path
# still a placeholder), `name` (its installed name), `destination` and `doc_dir`.
cmake_policy(VERSION 3.25) # the including install script sets none
# A relative prefix is one under the folder the install ran in; the page names it whole.
cmake_path(ABSOLUTE_PATH doc_dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE guide)
cmake_path(ABSOLUTE_PATH guide NORMALIZE)
# One word to roff: a backslash is no escape, a space neither splits nor stretches the path.
string(REPLACE "\\" "\\e" guide "${guide}/poradnik.md")
string(REPLACE " " "\\ " TARVELIO_GUIDE "${guide}")
if(NOT IS_ABSOLUTE "${destination}")
    set(destination "${CMAKE_INSTALL_PREFIX}/${destination}")
endif()
# Written where it is installed, so that an install as root leaves nothing of root's in the build.
set(installed "$ENV{DESTDIR}${destination}/${name}")
file(READ "${page}" text)
string(REPLACE "@TARVELIO_GUIDE@" "${TARVELIO_GUIDE}" text "${text}")
message(STATUS "Installing: ${installed}.gz")
file(WRITE "${installed}" "${text}")
execute_process(COMMAND gzip -9nf "${installed}" COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD "${installed}.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${destination}/${name}.gz")
