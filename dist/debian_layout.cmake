# Run by CPack on the staged files before it makes the Debian package: the programs go to
# /usr/games, where Debian keeps games, and the manual pages and the changelog are
# compressed with gzip -9n, as Debian's policy asks.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(IS_DIRECTORY "${usr}/bin")
  file(RENAME "${usr}/bin" "${usr}/games")
endif()
file(GLOB_RECURSE pages "${usr}/share/man/*")
file(GLOB_RECURSE changelogs "${usr}/share/doc/*/changelog")
foreach(file IN LISTS pages changelogs)
  if(NOT file MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9n "${file}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
