# Linux on 32-bit x86 (apt-get install g++-i686-linux-gnu qemu-user).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(linux_triple i686-linux-gnu)
set(linux_qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

# This machine's x86-64 processor runs 32-bit x86 programs as well, through
# their own loader from the same tree.
set(SORTED_LIST_NATIVE_LAUNCHER /usr/${linux_triple}/lib/ld-linux.so.2 --library-path /usr/${linux_triple}/lib)
