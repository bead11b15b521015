// SPDX-License-Identifier: GPL-3.0-or-later
// The results file of zarvik-match: one JSON line per game, appended so that several runs,
// even at the same time, add whole lines to one file; and reading such files back.
#pragma once
#include <string>
#include <vector>

#include "game_record.h"

class ResultsAppender {
  public:
    ResultsAppender() = default;
    ResultsAppender(const ResultsAppender &) = delete;
    ResultsAppender &operator=(const ResultsAppender &) = delete;
    ~ResultsAppender();

    // Opens (or creates) the file for appending. False, with a message, when it cannot.
    bool Open(const std::string &fileName, std::string &error);
    bool IsOpen() const { return fd_ >= 0; }

    // Appends the line and its line end in one write under an exclusive lock, so lines of
    // runs sharing the file never mix. False, with a message, when the write failed.
    bool Append(const std::string &line, std::string &error);

  private:
    int fd_ = -1;
    std::string fileName_;
};

// Reads the records of every file in order; blank lines are skipped. False, with a message
// naming the file and line, at the first file that cannot be read or line that is damaged.
bool ReadResultsFiles(const std::vector<std::string> &files, std::vector<GameRecord> &records,
                      std::string &error);
