#include "move_list.hpp"

int count_list(const int* list) {
    int n = 0;
    while (list[n] != list_end) ++n;
    return n;
}

// The terminator is never compared, so -1 is in no list.
int in_list(int pos, const int* list) {
    for (int i = 0; list[i] != list_end; ++i)
        if (list[i] == pos) return 1;
    return 0;
}
