// The two questions asked of a move list: how long it is and whether it holds a square.
#pragma once

#include "types.hpp"

int count_list(const int* list);
int in_list(int pos, const int* list);
