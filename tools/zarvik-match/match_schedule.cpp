// SPDX-License-Identifier: GPL-3.0-or-later
#include "match_schedule.h"

#include <utility>

namespace {

// Scrambles a 64-bit value with an add and two xor-shift-multiply steps, so that nearby inputs
// such as consecutive game numbers give unrelated outputs.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

int16_t Other(int16_t side) {
    return side == O_HORZ ? O_VERT : O_HORZ;
}

} // namespace

ScheduledGame ScheduleGame(const MatchOptions &options, int number) {
    ScheduledGame game;
    game.number = number;
    int inPairing = number; // 1-based number within the pairing
    if (options.Tournament()) {
        const int n = static_cast<int>(options.tournamentFiles.size());
        const int pairing = (number - 1) / options.games;
        inPairing = (number - 1) % options.games + 1;
        // Pairing p plays participant p/(n-1) as Horizontal against the (p mod n-1)-th of the
        // others, skipping itself; e.g. with n 3 and 2 games, game 5 is pairing 2, so 1 plays
        // Horizontal against 0.
        game.horz = pairing / (n - 1);
        const int rest = pairing % (n - 1);
        game.vert = rest < game.horz ? rest : rest + 1;
    }
    const bool second = inPairing % 2 == 0;
    game.first = options.alternate && second ? Other(options.firstMover) : options.firstMover;
    if (options.swapSides && second)
        std::swap(game.horz, game.vert);
    // With paired games, games 3 and 4 of a pairing both take start 1.
    game.start = options.Paired() ? (inPairing - 1) / 2 : inPairing - 1;
    return game;
}

// The seed is mixed, then the game number is added and mixed again, and the top 32 bits are kept,
// so the state depends only on the seed and the game.
uint32_t GameRandomState(uint64_t seed, int game) {
    return static_cast<uint32_t>(Mix(Mix(seed) + static_cast<uint64_t>(game)) >> 32);
}
