// A program of both libraries.
int Upper();
int main() { return Upper() > 0 ? 0 : 1; }
