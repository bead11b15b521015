# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files before it makes the Debian package: the programs go to
# /usr/games, where Debian keeps games, and the menu entries start them by that full name
# (root's PATH, for one, lacks /usr/games); the manual pages and the changelog are
# compressed with gzip -9n, as Debian's policy asks.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(IS_DIRECTORY "${usr}/bin")
  file(RENAME "${usr}/bin" "${usr}/games")
  file(GLOB entries "${usr}/share/applications/*.desktop")
  foreach(entry IN LISTS entries)
    file(READ "${entry}" text)
    string(REGEX REPLACE "\nExec=([^/\n])" "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/\\1"
           text "${text}")
    file(WRITE "${entry}" "${text}")
  endforeach()
endif()
file(GLOB_RECURSE pages "${usr}/share/man/*")
file(GLOB_RECURSE changelogs "${usr}/share/doc/*/changelog")
foreach(file IN LISTS pages changelogs)
  if(NOT file MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9n "${file}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
