// Boards for tests, drawn as they are printed: eight rows of eight cells, row 1 first.
#pragma once

#include <string>
#include <vector>

#include "board/types.hpp"

// Each cell is 'b', 'w', 'n' or '.' (empty, for readability); blanks between cells are ignored.
inline void set_board(Board& board, const std::string& rows) {
    int i = 0;
    for (const char c : rows) {
        if (c == ' ' || c == '\n') continue;
        board[i++] = c == '.' ? empty : c;
    }
}

inline std::vector<int> as_vector(const MoveList& list) {
    std::vector<int> v;
    for (int i = 0; list[i] != list_end; ++i) v.push_back(list[i]);
    return v;
}
