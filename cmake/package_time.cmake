# Read by cpack before it makes a package, the Debian package and the ZIP
# alike (CPACK_PROJECT_CONFIG_FILE): every time of every file that cpack and
# cmake's archives write is SOURCE_DATE_EPOCH, as the packager sets it, or
# else the date of the package changelog's newest entry, as Debian's own
# package builds take it: "Fri, 18 Dec 2026 12:00:00 +0000", which date(1)
# counts (the changelog is a template there, with the maintainer to fill in).
# The same sources give the same package, from a git checkout or from a copy
# of the tree alike.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  file(STRINGS "${CPACK_SORTED_LIST_CHANGELOG_TEMPLATE}" signatures REGEX "^ -- " LIMIT_COUNT 1)
  if(NOT signatures MATCHES "^ -- .*  ([A-Z][a-z][a-z], [^ ].*)$")
    message(FATAL_ERROR "${CPACK_SORTED_LIST_CHANGELOG_TEMPLATE} has no dated signature line")
  endif()
  execute_process(COMMAND date --utc "--date=${CMAKE_MATCH_1}" +%s
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
