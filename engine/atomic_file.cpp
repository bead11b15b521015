#include "engine/atomic_file.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include <filesystem>

bool WriteFileAtomically(const std::string &fileName,
                         const std::function<void(std::ostream &)> &write) {
    namespace fs = std::filesystem;
    const fs::path target(fileName);
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        write(out);
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}
