# Linux on 64-bit little-endian MIPS (apt-get install g++-mips64el-linux-gnuabi64 qemu-user).
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(linux_triple mips64el-linux-gnuabi64)
set(linux_qemu qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
