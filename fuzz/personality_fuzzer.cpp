// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to ReadPersonality, as a ".per" file a user picked. The reader must return
// without overrunning the name field, and what it read must write and read back unchanged.
#include <sstream>
#include <string>

#include "fuzz/model_reader_checks.h"
#include "fuzz_support.h"
#include "player/personality.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    SilenceReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    std::istringstream in(InputText(data, size));
    Personality read;
    ReadPersonality(in, read);
    CheckEmpty(PersonalityProblem(read));
    return 0;
}
