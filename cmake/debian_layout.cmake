# Run by cpack on the files staged for the Debian package, before they are
# packed: Debian keeps the license as the package's copyright file, a
# changelog beside it and manual pages compressed, which a plain
# `cmake --install` tree has no need of.  It also sets the time that cpack
# gives every file of the package (SOURCE_DATE_EPOCH), unless the packager
# has set one.

set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/${CPACK_SORTED_LIST_DOCDIR}")

function(compress file)
  execute_process(COMMAND gzip --best --no-name --force "${file}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(RENAME "${doc}/LICENSE" "${doc}/copyright")
file(COPY_FILE "${CPACK_SORTED_LIST_CHANGELOG}" "${doc}/changelog")
compress("${doc}/changelog")
compress("${root}/${CPACK_SORTED_LIST_MANDIR}/man1/sorted-list.1")
file(CHMOD "${doc}/changelog.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The time every file in the package carries: SOURCE_DATE_EPOCH as the
# packager sets it, or else the time of the last commit, so that the same
# commit always gives the same package.  Outside a git checkout the package
# carries the time it was made.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY "${CPACK_SORTED_LIST_SOURCE_DIR}"
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  endif()
endif()
