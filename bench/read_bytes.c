/* Reads standard input to its end one byte at a time with getc_unlocked:
   the least that any reader of the same bytes spends. */
#include <stdio.h>

int main(void)
{
    unsigned long lines = 0;
    int code = 0;
    while ((code = getc_unlocked(stdin)) != EOF)
        lines += code == '\n';
    return lines == 0;
}
