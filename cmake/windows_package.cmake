# The package a Windows user unpacks: `cpack -G ZIP` in a Windows build
# directory makes sorted-list-VERSION-win64.zip, one folder holding
# sorted-list.exe, README.txt (packaging/windows/README.txt, for a Windows
# user) and LICENSE.txt as text with CR LF line ends, and the manual page's
# Windows text as sorted-list.html, made by mandoc.  `cmake
# --install` on a Windows build puts the same four files into one folder.
# The same commit gives the same package wherever and whenever it is built:
# cmake/windows_archive.cmake packs what cpack staged again in a fixed order
# and with fixed times.

set(windows_documents "${PROJECT_BINARY_DIR}/windows-documents")

# The documents have every line ended by CR LF, as Windows' own editors
# write text, whatever the line ends of the checkout.
configure_file(packaging/windows/README.txt "${windows_documents}/README.txt" @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE "${windows_documents}/LICENSE.txt" @ONLY NEWLINE_STYLE CRLF)
set(windows_package_documents "${windows_documents}/README.txt" "${windows_documents}/LICENSE.txt")

# The manual page as a web page, which a Windows machine opens without a
# manual reader; mandoc writes it whole, its style included.  The page's
# register windows, set to 1 in front of it, selects its Windows text.
# Without mandoc the program still builds, and the package goes without its
# manual.
find_program(MANDOC mandoc)
if(MANDOC)
  set(manual_html "${windows_documents}/sorted-list.html")
  add_custom_command(OUTPUT "${manual_html}"
    COMMAND sh -c "{ echo '.nr windows 1'; cat \"$1\"; } | \"$2\" -T html -W warning,stop > \"$3\" && sed -i 's/$/\\r/' \"$3\""
      sh "${PROJECT_SOURCE_DIR}/man/sorted-list.1" "${MANDOC}" "${manual_html}"
    DEPENDS "${PROJECT_SOURCE_DIR}/man/sorted-list.1"
    COMMENT "Writing the manual page as HTML" VERBATIM)
  list(APPEND windows_package_documents "${manual_html}")
else()
  message(WARNING "mandoc was not found (Debian package mandoc): the Windows package is made without its manual page")
endif()
add_custom_target(windows_documents ALL DEPENDS ${windows_package_documents})

# The program's version resource (name, description, version), compiled by
# the tool chain's windres.
enable_language(RC)
configure_file(cmake/windows_version.rc.in windows_version.rc @ONLY)
target_sources(sorted-list PRIVATE "${PROJECT_BINARY_DIR}/windows_version.rc")

install(TARGETS sorted-list RUNTIME DESTINATION .)
install(FILES ${windows_package_documents} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/windows_archive.cmake")
include(CPack)
