// A program that does nothing, built and linked as sorted-list is: what
// bench/run counts of it is the dynamic loader's work and the C library's
// start-up and exit, which it takes from a session's count to leave the
// program's own share.
int main()
{
    return 0;
}
