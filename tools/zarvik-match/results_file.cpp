// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <unistd.h>

namespace {
// 1 MiB limit on a result line.
constexpr std::size_t MAX_LINE = 1 << 20; // far above the longest game of a width-20 board
}

// Closes the descriptor only if Open succeeded.
ResultsAppender::~ResultsAppender() {
    if (fd_ >= 0)
        close(fd_);
}

bool ResultsAppender::Open(const std::string &fileName, std::string &error) {
    // O_APPEND makes every write land at the file's current end, even with other writers.
    // O_CLOEXEC keeps the descriptor out of programs this process executes. The 0644 mode is
    // further narrowed by the umask.
    fd_ = open(fileName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = "cannot open the results file '" + fileName + "': " + std::strerror(errno);
        return false;
    }
    fileName_ = fileName;
    return true;
}

bool ResultsAppender::Append(const std::string &line, std::string &error) {
    const std::string text = line + '\n';
    // The line goes out in one write while the lock is held, so another appender's line cannot
    // land inside it.
    flock(fd_, LOCK_EX);
    const ssize_t written = write(fd_, text.data(), text.size());
    // errno is saved before unlocking, because the flock call may overwrite it.
    const int problem = errno;
    flock(fd_, LOCK_UN);
    // A short but non-negative write is reported as a full disk.
    if (written != static_cast<ssize_t>(text.size())) {
        error = "cannot write to the results file '" + fileName_ +
                "': " + (written < 0 ? std::strerror(problem) : "the disk is full");
        return false;
    }
    return true;
}

// Records are appended to the vector, not replacing it. After a failure, it holds the lines read
// before the damaged one.
bool ReadResultsFiles(const std::vector<std::string> &files, std::vector<GameRecord> &records,
                      std::string &error) {
    for (const std::string &file : files) {
        std::error_code ec;
        std::ifstream in(file, std::ios::binary);
        if (!std::filesystem::is_regular_file(file, ec) || !in) {
            error = "cannot open the results file '" + file + "'";
            return false;
        }
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.find_first_not_of(" \t") == std::string::npos)
                continue;
            GameRecord record;
            // The reason is set beforehand for the length case. Because || short-circuits,
            // ParseResultLine only sees lines within MAX_LINE and overwrites the reason itself.
            std::string reason = "longer than any game's line";
            if (line.size() > MAX_LINE || !ParseResultLine(line, record, reason)) {
                error =
                    file + ":" + std::to_string(number) + ": damaged result line (" + reason + ")";
                return false;
            }
            records.push_back(std::move(record));
        }
        if (in.bad()) {
            error = "cannot read the results file '" + file + "'";
            return false;
        }
    }
    return true;
}
