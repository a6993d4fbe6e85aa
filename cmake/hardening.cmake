# The hardening every shipped build gets: what Debian's dpkg-buildflags
# gives a package with hardening=+all, for every target of the tree (the
# program, its tests and the plain C baselines of bench/ alike, so that they
# are measured as built the same way).  .ci/check_hardening checks the
# result, on the built program and on the one in the Debian package.
#
# A packager's own CFLAGS, CXXFLAGS and LDFLAGS still apply, in front of
# these; where they choose a setting of their own for one of these kinds
# (another _FORTIFY_SOURCE level, -fstack-protector-all, -z lazy), theirs
# stands and this file adds nothing of that kind.
#
# Instrumented builds (SORTED_LIST_SANITIZERS) go without: the sanitizers
# check every access themselves, and fortified copies would hide accesses
# from them.

option(SORTED_LIST_HARDENING "Build with the hardening flags of a distribution's packages" ON)

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckPIESupported)

# Adds FLAG to every compilation unless the packager's flags already say
# something that matches FAMILY, or the compiler does not offer FLAG for
# this target (-fcf-protection is x86 only, stack clash protection is not
# on every processor).
function(add_hardening_compile_option family flag)
  if(CMAKE_CXX_FLAGS MATCHES "${family}")
    return()
  endif()
  string(MAKE_C_IDENTIFIER "SORTED_LIST_OFFERS${flag}" offered)
  check_cxx_compiler_flag("${flag}" ${offered})
  if(${offered})
    add_compile_options("${flag}")
  endif()
endfunction()

if(NOT SORTED_LIST_HARDENING OR SORTED_LIST_SANITIZERS)
  return()
endif()

if(WIN32)
  # What the mingw-w64 linker offers for a Windows executable: a relocatable
  # image at a high-entropy random base, and data that is never executed.
  add_link_options(-Wl,--dynamicbase,--nxcompat,--high-entropy-va)
  return()
endif()

add_hardening_compile_option("-f(no-)?stack-protector" -fstack-protector-strong)
add_hardening_compile_option("-f(no-)?stack-clash-protection" -fstack-clash-protection)
add_hardening_compile_option("-f(no-)?cf-protection" -fcf-protection)
# The fortified C library functions work only with the optimizer's
# knowledge of object sizes; glibc warns at -O0, and the build stops there.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

if(NOT CMAKE_EXE_LINKER_FLAGS MATCHES "-z,?(no)?relro")
  add_link_options(-Wl,-z,relro)
endif()
if(NOT CMAKE_EXE_LINKER_FLAGS MATCHES "-z,?(now|lazy)")
  add_link_options(-Wl,-z,now)
endif()

# Position-independent executables, where the compiler does not make them
# already (Debian's does, so there this adds nothing, as dpkg-buildflags
# adds nothing).
check_cxx_source_compiles("#ifndef __PIE__\n#error not position-independent\n#endif\nint main() {}"
  SORTED_LIST_COMPILER_MAKES_PIE)
if(NOT SORTED_LIST_COMPILER_MAKES_PIE)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  check_pie_supported()
endif()
