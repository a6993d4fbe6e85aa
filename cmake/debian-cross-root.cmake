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

# Fails the configure at once, with the package to install, when the cross
# compiler COMPILER is not installed: read before the compilers are looked
# for, it stops the first configure before any tool or flag is cached, where
# a configure that went on would leave a cache of the host's tools and empty
# release flags for every later one.
function(require_cross_compiler compiler package)
  find_program(found ${compiler} NO_CACHE)
  if(NOT found)
    # The configure goes on past this error as far as the generator's own
    # checks, which would add two errors below it, of no build program and
    # no compiler; they are given what they look for, so that this error is
    # the only one.  Neither is cached.
    set(CMAKE_CXX_COMPILER ${compiler} PARENT_SCOPE)
    if(CMAKE_GENERATOR MATCHES "^Ninja")
      find_program(ninja NAMES ninja-build ninja NO_CACHE)
      set(CMAKE_MAKE_PROGRAM ${ninja} PARENT_SCOPE)
    endif()
    message(FATAL_ERROR "${compiler} was not found: install the Debian package ${package} "
      "(apt-get install ${package}), then configure again")
  endif()
endfunction()
