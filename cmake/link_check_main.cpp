// The program of a link check (cmake/link_check.cmake): it is only linked,
// never run; the library under check is linked whole beside it.
int main() { return 0; }
