/* The dialogue written the plainest way in C, as the yardstick for a whole
   session: scanf for the entries, printf for the fields, standard output
   unbuffered as the program keeps it, so both make the same writes. */
#include <stdio.h>
#include <stdlib.h>

struct cell {
    int value;
    struct cell* next;
};

static int read_one_integer(void)
{
    for (;;) {
        int value = 0;
        int code = 0;
        fputs("Enter an integer: ", stdout);
        switch (scanf("%d", &value)) {
        case 1: return value;
        case EOF: fputs("\n\nraised END_ERROR\n", stderr); exit(1);
        }
        fputs("An error has occured. Please enter an integer", stdout);
        while ((code = getchar()) != '\n' && code != EOF)
            ;
        putchar('\n');
    }
}

static struct cell* create_cell(int value)
{
    struct cell* fresh = malloc(sizeof *fresh);
    if (fresh == NULL) {
        fputs("\nraised STORAGE_ERROR : heap exhausted\n", stderr);
        exit(1);
    }
    fresh->value = value;
    fresh->next = NULL;
    return fresh;
}

static void insert(struct cell** head, struct cell* fresh)
{
    while (*head != NULL && (*head)->value <= fresh->value)
        head = &(*head)->next;
    fresh->next = *head;
    *head = fresh;
}

int main(void)
{
    struct cell* head = NULL;
    setvbuf(stdout, NULL, _IONBF, 0);
    puts("A linked list of integers will be created and organized in ascending order");
    for (int turn = 0; turn < 7; ++turn) {
        insert(&head, create_cell(read_one_integer()));
        for (const struct cell* current = head; current != NULL; current = current->next)
            printf("%11d", current->value);
        putchar('\n');
    }
    fputs("\nThe program has ended\n", stdout);
    return 0;
}
