# Cross-compiles for 64-bit Windows with Debian's mingw-w64 tool chain
# (apt-get install g++-mingw-w64-x86-64).  The result runs under wine too.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-root.cmake)
require_cross_compiler(${mingw_prefix}-g++ g++-mingw-w64-x86-64)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

use_debian_cross_root(${mingw_prefix})

# Everything linked in, so that the executable needs no DLL of the tool
# chain beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
