// Feeds any bytes to ReadPersonality, as a ".per" file a user picked. The reader must return
// without overrunning the name field, and what it read must write and read back unchanged
// (but for "_" in the name, which comes back as a blank).
#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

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
    FUZZ_CHECK(std::memchr(read.Name, '\0', sizeof read.Name) != nullptr);

    // An empty name cannot come back: its line "Name " takes the next word as the name.
    if (read.Name[0] == '\0')
        return 0;
    std::ostringstream out;
    WritePersonality(out, read);
    std::istringstream again(out.str());
    Personality back;
    back.SetName("");
    // Every factor differs from the one read, so each must come from the text.
    for (const PersonalityFactor &factor : PersonalityFactors)
        back.*factor.field =
            static_cast<int32_t>(static_cast<uint32_t>(read.*factor.field) + 1u);
    ReadPersonality(again, back);
    FUZZ_CHECK(!again.fail());
    // The file holds "_" for a blank, and every "_" comes back as a blank.
    std::string name = read.Name;
    std::replace(name.begin(), name.end(), '_', ' ');
    FUZZ_CHECK(back.Name == name);
    for (const PersonalityFactor &factor : PersonalityFactors)
        FUZZ_CHECK(back.*factor.field == read.*factor.field);
    return 0;
}
