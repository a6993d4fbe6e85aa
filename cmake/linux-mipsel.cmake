# Linux on 32-bit little-endian MIPS (apt-get install g++-mipsel-linux-gnu qemu-user).
set(CMAKE_SYSTEM_PROCESSOR mips)
set(linux_triple mipsel-linux-gnu)
set(linux_qemu qemu-mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
