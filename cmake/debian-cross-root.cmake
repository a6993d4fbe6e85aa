# What every tool chain file of a Debian cross compiler shares: the target's
# libraries, headers and packages are found under /usr/PREFIX only, the
# programs of the build on this machine.
function(use_debian_cross_root prefix)
  set(CMAKE_FIND_ROOT_PATH /usr/${prefix} PARENT_SCOPE)
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER PARENT_SCOPE)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY PARENT_SCOPE)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY PARENT_SCOPE)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY PARENT_SCOPE)
endfunction()
