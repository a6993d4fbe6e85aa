# Linux on 64-bit little-endian POWER (apt-get install g++-powerpc64le-linux-gnu qemu-user).
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(linux_triple powerpc64le-linux-gnu)
set(linux_qemu qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
