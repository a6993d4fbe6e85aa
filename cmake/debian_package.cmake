# The Debian package, made from the install rules by `cpack -G DEB` in the
# build directory.  Its long description is the first paragraph of the
# README's "What it does", so the two never tell different stories;
# packaging/changelog holds the package's history, and its newest entry must
# name the project's version.

set(SORTED_LIST_MAINTAINER "The sorted-list developers <sorted-list@example.org>"
  CACHE STRING "Maintainer field of the Debian package: a name and an e-mail address")

function(first_readme_paragraph result)
  set(readme "${PROJECT_SOURCE_DIR}/README.md")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${readme}")
  file(READ "${readme}" text)
  if(NOT text MATCHES "\n## What it does\n\n([^\n]+(\n[^\n]+)*)")
    message(FATAL_ERROR "README.md has no paragraph under \"What it does\" for the package description")
  endif()
  string(REPLACE "`" "" paragraph "${CMAKE_MATCH_1}")
  set(${result} "${paragraph}" PARENT_SCOPE)
endfunction()

function(configure_changelog result)
  set(changelog "${PROJECT_SOURCE_DIR}/packaging/changelog")
  file(STRINGS "${changelog}" newest LIMIT_COUNT 1)
  if(NOT newest MATCHES "^sorted-list \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog has no entry for version ${PROJECT_VERSION} at its top")
  endif()
  configure_file("${changelog}" "${PROJECT_BINARY_DIR}/changelog" @ONLY)
  set(${result} "${PROJECT_BINARY_DIR}/changelog" PARENT_SCOPE)
endfunction()

first_readme_paragraph(CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_NAME sorted-list)
set(CPACK_PACKAGE_VENDOR "The sorted-list developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive console program keeping seven integers in order")
set(CPACK_PACKAGE_CONTACT "${SORTED_LIST_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are what dpkg-shlibdeps finds the stripped binary to need;
# with the C++ runtime linked in, that is the C library alone.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# What cpack hands the script that gives the staged files Debian's layout.
configure_changelog(CPACK_SORTED_LIST_CHANGELOG)
set(CPACK_SORTED_LIST_DOCDIR "${CMAKE_INSTALL_DOCDIR}")
set(CPACK_SORTED_LIST_MANDIR "${CMAKE_INSTALL_MANDIR}")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/debian_layout.cmake")
set(CPACK_SORTED_LIST_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/debian_archive.cmake")
# Folders and files in the package have the modes Debian expects, whatever
# the umask of the checkout and of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
