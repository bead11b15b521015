// SPDX-License-Identifier: GPL-3.0-or-later
// The program-wide random generator of the node weighting: a 32-bit linear congruential
// state that starts at 1 and is never reseeded, so replaying the same moves from start-up
// draws the same numbers.
#pragma once
#include <cstdint>

namespace random_detail {
// The generator's state; only the functions below touch it.
inline uint32_t state = 1;
} // namespace random_detail

// Advances the state and returns bits 16 to 30 of it (0 to 32767). Inline: the node
// weighting draws one number for every node it weighs.
inline int16_t NextRandom() {
    random_detail::state = random_detail::state * 22695477u + 1u;
    return static_cast<int16_t>((random_detail::state >> 16) & 0x7FFF);
}

// Test-only: puts the generator back to its start-up state.
void ResetRandomForTests();

// Starts the generator from the given state. The game itself never calls it; the match runner
// does at the start of each game when asked to make every game replayable on its own.
void SetRandomState(uint32_t state);

// Test-only: the generator's state, to replay the same draws through another computation.
uint32_t RandomStateForTests();
