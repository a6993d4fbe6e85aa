# The Debian package, made from the install rules by `cpack -G DEB` in the
# build directory.  What a packager would edit is here, and in packaging/:
# the long description (packaging/description), the package's own history
# (packaging/changelog, Debian's changelog, whose newest entry must name
# the project's version and gives the package's revision), the copyright
# file around the LICENSE (packaging/copyright) and lintian's overrides,
# each with its reason (packaging/lintian-overrides).  Upstream's history,
# CHANGELOG.md, goes in beside the package's, as Debian keeps the two.

# Who answers for the package: its Maintainer field and the signature of
# the package's changelog, not upstream.  A packager sets it, as
# -DSORTED_LIST_MAINTAINER="Name <address>" when configuring; the default
# is a placeholder in the .example domain, which no mail reaches.
set(SORTED_LIST_MAINTAINER "sorted-list developers <sorted-list@packager.example>"
  CACHE STRING "The Debian package's maintainer, \"Name <address>\"")

# Upstream's home page, the package's Homepage field when set: upstream
# publishes none, and the address a clone fetches from is no home page.
set(SORTED_LIST_HOMEPAGE "" CACHE STRING "The package's Homepage, upstream's web page (empty: no Homepage field)")

# Where the sources are to be had: the fetch address of the repository's
# remote "origin" when it is on a network (without a user name or password
# it may carry), else "not published".  A remote on this machine's file
# system (a clone of a local checkout) publishes nothing, and its path would
# name one machine's tree in every package.
function(find_source_location result)
  set(location "not published")
  find_package(Git QUIET)
  if(GIT_EXECUTABLE)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" config --get remote.origin.url
      OUTPUT_VARIABLE remote OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(NOT failed AND remote MATCHES "^[a-z+]+://[^/]" AND NOT remote MATCHES "^file:")
      string(REGEX REPLACE "^([a-z+]+://)[^@/]*@" "\\1" location "${remote}")
    elseif(NOT failed AND remote MATCHES "^[^/:]+@[^/:]+:")
      set(location "${remote}")
    endif()
  endif()
  set(${result} "${location}" PARENT_SCOPE)
endfunction()
set(SORTED_LIST_SOURCE_LOCATION "" CACHE STRING
  "Where the package's sources are to be had (the copyright file's Source); empty: origin's network address, or not published")
if(SORTED_LIST_SOURCE_LOCATION STREQUAL "")
  # Found again at every configure, so that a remote set later counts.
  find_source_location(SORTED_LIST_SOURCE_LOCATION)
endif()
message(STATUS "Debian package: maintainer ${SORTED_LIST_MAINTAINER}, source ${SORTED_LIST_SOURCE_LOCATION}")

# The package's changelog, signed by its maintainer; its newest entry, for
# the project's version, gives the package's revision (1.0.0-REVISION).
function(configure_changelog result revision)
  set(changelog "${PROJECT_SOURCE_DIR}/packaging/changelog")
  file(STRINGS "${changelog}" newest LIMIT_COUNT 1)
  if(NOT newest MATCHES "^${PROJECT_NAME} \\(${PROJECT_VERSION}-([0-9]+)\\) ")
    message(FATAL_ERROR "packaging/changelog has no entry for version ${PROJECT_VERSION}-REVISION at its top")
  endif()
  set(${revision} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  configure_file("${changelog}" "${PROJECT_BINARY_DIR}/changelog.Debian" @ONLY)
  set(${result} "${PROJECT_BINARY_DIR}/changelog.Debian" PARENT_SCOPE)
endfunction()

# The machine-readable copyright file Debian asks for, with the LICENSE's
# notice as its Copyright field and its terms as the license's text.
function(configure_copyright result)
  file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
  string(REGEX MATCHALL "(^|\n)Copyright \\(c\\) " notices "${license}")
  list(LENGTH notices count)
  if(NOT count EQUAL 1 OR NOT license MATCHES "Copyright \\(c\\) ([^\n]*)\n\n(.*)")
    message(FATAL_ERROR "LICENSE has no single \"Copyright (c) \" line followed by a blank line and the terms")
  endif()
  set(license_copyright "${CMAKE_MATCH_1}")
  # Debian's form indents the terms one column, and a blank line between
  # their paragraphs is written " .".
  string(STRIP "${CMAKE_MATCH_2}" terms)
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " license_text " ${terms}")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright" "${PROJECT_BINARY_DIR}/copyright" @ONLY)
  set(${result} "${PROJECT_BINARY_DIR}/copyright" PARENT_SCOPE)
endfunction()

set(CPACK_PACKAGE_DESCRIPTION_FILE "${PROJECT_SOURCE_DIR}/packaging/description")
set(CPACK_PACKAGE_CONTACT "${SORTED_LIST_MAINTAINER}")
if(NOT SORTED_LIST_HOMEPAGE STREQUAL "")
  set(CPACK_PACKAGE_HOMEPAGE_URL "${SORTED_LIST_HOMEPAGE}")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The files are staged as an install of the one component every install
# rule belongs to, so that the staging's manifest is
# install_manifest_Unspecified.txt, and the install_manifest.txt of the
# last `cmake --install`, which the uninstall target reads, stays.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Both members compressed as dpkg-deb compresses them by default
# (cmake/debian_archive.cmake packs the control files so).
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The dependencies are what dpkg-shlibdeps finds the stripped binary to need;
# with the C++ runtime linked in, that is the C library alone.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# What cpack hands the script that gives the staged files Debian's layout.
configure_changelog(CPACK_SORTED_LIST_CHANGELOG CPACK_DEBIAN_PACKAGE_RELEASE)
set(CPACK_SORTED_LIST_UPSTREAM_CHANGELOG "${PROJECT_SOURCE_DIR}/CHANGELOG.md")
configure_copyright(CPACK_SORTED_LIST_COPYRIGHT)
set(CPACK_SORTED_LIST_LINTIAN_OVERRIDES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides")
set(CPACK_SORTED_LIST_DOCDIR "${CMAKE_INSTALL_DOCDIR}")
set(CPACK_SORTED_LIST_MANDIR "${CMAKE_INSTALL_MANDIR}")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/debian_layout.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/debian_archive.cmake")
# Folders and files in the package have the modes Debian expects, whatever
# the umask of the checkout and of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
