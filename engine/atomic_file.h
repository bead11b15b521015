// Writing a text file so that a failure never leaves a half-written file in place of a good
// one: the content goes to a temporary file beside the target, which is renamed over it only
// once everything was written and flushed.
#pragma once
#include <functional>
#include <ostream>
#include <string>

// False when the file could not be written; the old file, if any, is then left as it was.
bool WriteFileAtomically(const std::string &fileName,
                         const std::function<void(std::ostream &)> &write);
