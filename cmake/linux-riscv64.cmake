# Linux on 64-bit RISC-V (apt-get install g++-riscv64-linux-gnu qemu-user).
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(linux_triple riscv64-linux-gnu)
set(linux_qemu qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
