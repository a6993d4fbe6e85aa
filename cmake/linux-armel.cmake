# Linux on 32-bit ARM, soft-float EABI (apt-get install g++-arm-linux-gnueabi qemu-user).
set(CMAKE_SYSTEM_PROCESSOR arm)
set(linux_triple arm-linux-gnueabi)
set(linux_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
