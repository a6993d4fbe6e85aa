# Run by cpack on the ZIP package for Windows it has made
# (windows_package.cmake).  cpack packs the files in the order the file
# system lists them, which differs from one file system to the next, so the
# package is packed again from the files cpack staged, with the modes their
# install gave them: in the order of the files' names, the program stripped
# of its symbols, and every time of every file, its access and change times
# in a ZIP's extra field included, the one of package_time.cmake.  What the
# archive still takes from the machine is the number of the user who packs
# it, as the files' owner (0 in CI, which packs as root).

# The files as cpack staged them, in the folder the package holds.
cmake_path(GET CPACK_TEMPORARY_DIRECTORY PARENT_PATH staging)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${staging}" "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT files)
foreach(file IN LISTS files)
  # strip writes a time into a Windows program's header (SOURCE_DATE_EPOCH,
  # or that of its run) unless it keeps the file's dates; the linker left
  # none there.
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
