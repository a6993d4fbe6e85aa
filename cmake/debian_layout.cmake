# Run by cpack on the files staged for the Debian package, before they are
# packed, for what Debian asks of a package and a plain `cmake --install`
# tree has no need of: the copyright file in Debian's form in place of the
# LICENSE, the package's changelog and upstream's beside it, the documents
# and the manual page compressed, lintian's overrides, and a program without
# the compiler's notes (.comment).

set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/${CPACK_SORTED_LIST_DOCDIR}")

function(place source destination)
  file(COPY_FILE "${source}" "${destination}")
  file(CHMOD "${destination}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

file(REMOVE "${doc}/LICENSE")
place("${CPACK_SORTED_LIST_COPYRIGHT}" "${doc}/copyright")
place("${CPACK_SORTED_LIST_CHANGELOG}" "${doc}/changelog.Debian")
place("${CPACK_SORTED_LIST_UPSTREAM_CHANGELOG}" "${doc}/changelog")
execute_process(COMMAND gzip --best --no-name --force "${doc}/changelog.Debian" "${doc}/changelog" "${doc}/README.md"
    "${root}/${CPACK_SORTED_LIST_MANDIR}/man1/${CPACK_PACKAGE_NAME}.1"
  COMMAND_ERROR_IS_FATAL ANY)

set(overrides "${root}/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
file(CHMOD "${root}/share/lintian" "${overrides}" PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
place("${CPACK_SORTED_LIST_LINTIAN_OVERRIDES}" "${overrides}/${CPACK_PACKAGE_NAME}")

execute_process(COMMAND "${CPACK_SORTED_LIST_STRIP}" --remove-section=.comment "${root}/bin/${CPACK_PACKAGE_NAME}"
  COMMAND_ERROR_IS_FATAL ANY)
