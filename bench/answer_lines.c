/* Answers every input line as the program answers a malformed entry, with
   the same unbuffered writes: the prompt, then (the line read with
   getc_unlocked) the error text and a line end. */
#include <stdio.h>

static const char prompt[] = "Enter an integer: ";
static const char error_text[] = "An error has occured. Please enter an integer";

int main(void)
{
    int code = 0;
    setvbuf(stdout, NULL, _IONBF, 0);
    while ((code = getc_unlocked(stdin)) != EOF) {
        fwrite(prompt, sizeof prompt - 1, 1, stdout);
        while (code != '\n' && code != EOF)
            code = getc_unlocked(stdin);
        fwrite(error_text, sizeof error_text - 1, 1, stdout);
        putc_unlocked('\n', stdout);
    }
    return 0;
}
