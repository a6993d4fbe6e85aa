# Run by cpack on the ZIP package for Windows it has made
# (windows_package.cmake).  cpack packs the files in the order the file
# system lists them, which differs from one file system to the next, so the
# package is packed again from the files cpack staged, with the modes their
# install gave them: in the order of the files' names, the program stripped
# of its symbols, and every time of every file that of SOURCE_DATE_EPOCH as
# the packager sets it, or else of the changelog's newest entry, as for the
# Debian package.  What the archive still takes from the machine is the
# number of the user who packs it, as the files' owner (0 in CI, which packs
# as root).

# cmake's archives take every time of every file, its access and change
# times in a ZIP's extra field included, from SOURCE_DATE_EPOCH where it is
# set; where the packager has not set it, from the date of the changelog's
# newest entry, "Fri, 18 Dec 2026 12:00:00 +0000", which date(1) counts.
# (The changelog is a template here, which dpkg-parsechangelog refuses.)
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  file(STRINGS "${CPACK_SORTED_LIST_CHANGELOG}" signatures REGEX "^ -- " LIMIT_COUNT 1)
  if(NOT signatures MATCHES "^ -- .*  ([A-Z][a-z][a-z], [^ ].*)$")
    message(FATAL_ERROR "${CPACK_SORTED_LIST_CHANGELOG} has no dated signature line")
  endif()
  execute_process(COMMAND date --utc "--date=${CMAKE_MATCH_1}" +%s
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()

# The files as cpack staged them, in the folder the package holds.
cmake_path(GET CPACK_TEMPORARY_DIRECTORY PARENT_PATH staging)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${staging}" "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT files)
foreach(file IN LISTS files)
  # strip writes the time of its run into a Windows program's header unless
  # it keeps the file's dates.
  if(file MATCHES "\\.exe$")
    execute_process(COMMAND "${CPACK_SORTED_LIST_STRIP}" --preserve-dates "${staging}/${file}"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
string(REPLACE ";" "\n" listing "${files}")
file(WRITE "${staging}.list" "${listing}\n")
# A ZIP file holds the time of day as the packer's clock reads it, so the
# packer's clock reads UTC.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(REMOVE "${package}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
    ${CMAKE_COMMAND} -E tar cf "${package}" --format=zip "--files-from=${staging}.list"
    WORKING_DIRECTORY "${staging}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE "${staging}.list")
