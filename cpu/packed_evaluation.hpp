// The evaluation terms on a packed position, equal to eval_position and eval_corner for the
// side whose stones are `own`.
#pragma once

#include "board/bitboard.hpp"

std::int32_t packed_eval_position(Mask own, Mask opp);
std::int32_t packed_eval_corner(Mask own, Mask opp);
