/* Reads standard input to its end with read(2) into a block of 4 KiB, the
   size of the program's stream buffer on a regular file: the system calls
   and the copies alone, the floor under any reader of the same file. */
#include <unistd.h>

int main(void)
{
    static char block[4096];
    unsigned long total = 0;
    ssize_t got = 0;
    while ((got = read(STDIN_FILENO, block, sizeof block)) > 0)
        total += (unsigned long)got;
    return got < 0 || total == 0;
}
