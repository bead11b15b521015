#include "player/random.h"

namespace {
uint32_t randomState = 1;
}

int16_t NextRandom() {
    randomState = randomState * 22695477u + 1u;
    return static_cast<int16_t>((randomState >> 16) & 0x7FFF);
}

void ResetRandomForTests() { randomState = 1; }

uint32_t RandomStateForTests() { return randomState; }

void SetRandomStateForTests(uint32_t state) { randomState = state; }
