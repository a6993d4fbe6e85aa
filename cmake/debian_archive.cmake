# Run by cpack on the Debian package it has made: cpack gives the three
# members of the package's outer archive the modes its umask left on them,
# so they are packed again by ar in its deterministic form (mode 644, owner
# 0, time 0), in the order dpkg requires.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(members "${package}.members")
  file(REMOVE_RECURSE "${members}")
  file(MAKE_DIRECTORY "${members}")
  execute_process(COMMAND ar x "${package}" WORKING_DIRECTORY "${members}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${package}")
  execute_process(COMMAND ar qcD "${package}" debian-binary control.tar.gz data.tar.gz
    WORKING_DIRECTORY "${members}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${members}")
endforeach()
