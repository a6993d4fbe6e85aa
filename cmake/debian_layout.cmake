# Run by cpack on the files staged for the Debian package, before they are
# packed: Debian keeps the license as the package's copyright file, a
# changelog beside it and manual pages compressed, which a plain
# `cmake --install` tree has no need of.

set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/${CPACK_SORTED_LIST_DOCDIR}")

function(compress file)
  execute_process(COMMAND gzip --best --no-name --force "${file}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(RENAME "${doc}/LICENSE" "${doc}/copyright")
file(COPY_FILE "${CPACK_SORTED_LIST_CHANGELOG}" "${doc}/changelog")
compress("${doc}/changelog")
compress("${root}/${CPACK_SORTED_LIST_MANDIR}/man1/sorted-list.1")
