# Linux on 64-bit IBM Z, big-endian (apt-get install g++-s390x-linux-gnu qemu-user).
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(linux_triple s390x-linux-gnu)
set(linux_qemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
