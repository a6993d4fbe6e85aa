# The body of every Linux tool chain file (cmake/linux-ARCH.cmake): Debian's
# cross g++ for the triple that the file names, the target's libraries under
# /usr/TRIPLE, and qemu-user with that tree as its root to run what the build
# makes for the target (the test discovery, ctest).  The including file sets
# CMAKE_SYSTEM_PROCESSOR, linux_triple and linux_qemu.
set(CMAKE_SYSTEM_NAME Linux)

include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-root.cmake)
require_cross_compiler(${linux_triple}-g++ g++-${linux_triple})

set(CMAKE_CXX_COMPILER ${linux_triple}-g++)
# GoogleTest's sources declare C as well.
set(CMAKE_C_COMPILER ${linux_triple}-gcc)

use_debian_cross_root(${linux_triple})

set(CMAKE_CROSSCOMPILING_EMULATOR ${linux_qemu} -L /usr/${linux_triple})
