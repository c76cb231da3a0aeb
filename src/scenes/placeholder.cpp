// Replaced as the library's own sources arrive.
