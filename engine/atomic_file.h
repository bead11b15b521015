// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a text file so that the target is always either the old file or the new one, whole:
// the content goes to a uniquely named temporary file beside the target (beside the file a
// symbolic link leads to), with the old file's permissions; it is synced and closed, every
// step checked, then renamed over the target, and the folder is synced.
#pragma once
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include <sys/types.h>

// False when the file could not be written; the old file, if any, is then left as it was and
// no temporary file remains. Temporary files left by a save that was killed are removed by the
// next save of the same file.
bool WriteFileAtomically(const std::string &fileName,
                         const std::function<void(std::ostream &)> &write);

// The system calls that can fail once the temporary file exists. Tests replace them to inject
// failures (no space left, a failing close); the defaults are the system's.
struct AtomicFileCalls {
    ssize_t (*write)(int fd, const void *data, std::size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char *from, const char *to);
};
// Installs calls (null members mean the system's own) and returns the previous ones.
AtomicFileCalls SetAtomicFileCalls(AtomicFileCalls calls);
