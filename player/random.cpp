// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/random.h"

void ResetRandomForTests() {
    // The same start-up state as in the header, so draws repeat from there.
    random_detail::state = 1;
}

void SetRandomState(uint32_t state) {
    random_detail::state = state;
}

uint32_t RandomStateForTests() {
    return random_detail::state;
}
