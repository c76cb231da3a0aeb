// The upper library, on the lower one.
int Lower();
int Upper() { return Lower() + 1; }
