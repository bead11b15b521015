// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the display settings reader, as a damaged or hostile "zarvik.ini". The
// reader must return, and the settings it leaves must write and read back unchanged.
#include <sstream>

#include "fuzz/display_settings_checks.h"
#include "fuzz_support.h"
#include "view/display_settings.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    SilenceReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    std::istringstream in(InputText(data, size));
    DisplaySettings read;
    in >> read;
    CheckEmpty(DisplaySettingsProblem(read));
    return 0;
}
