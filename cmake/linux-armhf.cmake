# Linux on 32-bit ARM, hard-float EABI (apt-get install g++-arm-linux-gnueabihf qemu-user).
set(CMAKE_SYSTEM_PROCESSOR arm)
set(linux_triple arm-linux-gnueabihf)
set(linux_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
