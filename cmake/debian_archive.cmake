# Run by cpack on the Debian package it has made: cpack gives the three
# members of the package's outer archive the modes its umask left on them,
# and compresses the control files with gzip whatever the data's
# compression; so the control files are compressed again with xz, as
# dpkg-deb compresses both by default, and the members packed again by ar
# in its deterministic form (mode 644, owner 0, time 0), in the order dpkg
# requires.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(members "${package}.members")
  file(REMOVE_RECURSE "${members}")
  file(MAKE_DIRECTORY "${members}")
  execute_process(COMMAND ar x "${package}" WORKING_DIRECTORY "${members}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${package}")
  execute_process(COMMAND gzip --decompress --stdout control.tar.gz COMMAND xz --threads=1 --stdout
    OUTPUT_FILE control.tar.xz WORKING_DIRECTORY "${members}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ar qcD "${package}" debian-binary control.tar.xz data.tar.xz
    WORKING_DIRECTORY "${members}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${members}")
endforeach()
