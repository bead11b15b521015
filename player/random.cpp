#include "player/random.h"

namespace {
uint32_t randomState = 1;
}

int16_t NextRandom() {
    randomState = randomState * 22695477u + 1u;
    return static_cast<int16_t>((randomState >> 16) & 0x7FFF);
}

void ResetRandomForTests() { randomState = 1; }

void SetRandomState(uint32_t state) { randomState = state; }

uint32_t RandomStateForTests() { return randomState; }
