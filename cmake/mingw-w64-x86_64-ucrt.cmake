# Cross-compiles for 64-bit Windows on the Universal C Runtime, the C
# library that Visual Studio (since 2015) and MSYS2's UCRT64 environment
# link, with the same tool chain as mingw-w64-x86_64.cmake.  The result
# imports the runtime's api-ms-win-crt-* sets, which Windows 10 and later
# and wine (its ucrtbase.dll) provide, and nothing from msvcrt.dll.
#
# Debian's GCC 12 links msvcrt and has no -mcrtdll to choose another
# runtime; mingw-w64 ships the UCRT's headers and import library beside
# msvcrt's.  So the compiler's own specs (-dumpspecs) are written into the
# build tree with -lmsvcrt replaced by -lucrt and with -D_UCRT, which selects
# the UCRT's declarations in the headers, and every compile and link reads
# them (-specs).  They are made at each configure from the compiler at hand,
# so they follow it.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

# A check's scratch project reads the build's flags, specs included.
get_property(in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT in_try_compile)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpspecs
    OUTPUT_VARIABLE msvcrt_specs COMMAND_ERROR_IS_FATAL ANY)
  if(NOT msvcrt_specs MATCHES "-lmsvcrt" OR NOT msvcrt_specs MATCHES "\n\\*cpp:\n[^\n]*\n\n.*\n\\*cc1plus:\n[^\n]*\n")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} -dumpspecs names no -lmsvcrt, or has no *cpp: or *cc1plus: "
      "section: cmake/mingw-w64-x86_64-ucrt.cmake does not know how to choose the UCRT on this compiler")
  endif()
  string(REPLACE "-lmsvcrt" "-lucrt" ucrt_specs "${msvcrt_specs}")
  # The C compiler takes its defines from *cpp:, the C++ compiler from
  # *cc1plus:, since g++ never reads *cpp: for C++.
  string(REGEX REPLACE "\n\\*(cpp|cc1plus):\n([^\n]*)" "\n*\\1:\n\\2 -D_UCRT" ucrt_specs "${ucrt_specs}")
  set(specs_file "${CMAKE_BINARY_DIR}/ucrt.specs")
  file(WRITE "${specs_file}" "${ucrt_specs}")
  set(CMAKE_CXX_FLAGS_INIT "-specs=${specs_file}")
endif()
