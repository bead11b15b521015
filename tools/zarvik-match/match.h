// SPDX-License-Identifier: GPL-3.0-or-later
// Plays computer-against-computer games on the model alone and reports them as text: one
// line per move, the result and the pruned winning path of each game, a summary, then the
// statistics, the SPRT if asked for and the computer's time per move.
#pragma once
#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "game_record.h"
#include "match_options.h"
#include "match_schedule.h"
#include "move_list.h"
#include "openings.h"

struct GameResult {
    int16_t winner = O_NONE;  // O_NONE: undecided
    int16_t forfeit = O_NONE; // the side that had no move it would make
    bool stopped = false;     // the match was stopped during the game: it does not count
    int moves = 0;
    std::vector<PlacedNode> played;
    std::vector<int64_t> horzMoveMicros; // time the search took for each move, by side
    std::vector<int64_t> vertMoveMicros;
};

// Plays the board's game to its end from the side to move, writing a line per move. A side
// that has no move it would make forfeits: the other side wins, and the result line says so
// after its old words. When stop is set, the game is left at the next move.
GameResult PlayMatchGame(Board &board, int32_t timeLimit, std::ostream &out,
                         const std::atomic<bool> *stop = nullptr);

// Reads a ".per" file over the default personality. False, with a message naming the file,
// when it is not a regular readable file, a factor's value is damaged, or any of the fourteen
// factors is missing (a misspelt key is a missing factor). The checksum, when asked for, is
// that of the file's bytes.
bool LoadPersonalityFile(const std::string &fileName, Personality &personality, std::string &error,
                         std::string *checksum = nullptr);

struct GameOutcome;

struct MatchSetup {
    MatchOptions options;
    std::vector<Participant> participants;
    std::vector<Opening> openings; // of --openings
    const std::atomic<bool> *stop = nullptr; // set by SIGINT or SIGTERM
    // When set, plays game K in place of PlayScheduledGame, for a program that schedules its
    // own games (zarvik-tune); its records name players by their places in participants.
    std::function<GameOutcome(int number, std::ostream &out)> play = nullptr;
};

// The record of a played game and its final position as the text of a ".gam" file.
struct GameOutcome {
    GameRecord record;
    std::string position;
    bool stopped = false; // left unfinished: neither counted nor recorded
};

// The start of game K: from the openings file, made of random moves, or the empty board.
Opening StartOfGame(const MatchSetup &setup, const ScheduledGame &game);

// Plays game K of the match, writing its lines (header, moves, result, path) to out; with a
// seed, the random generator starts from that game's own state.
GameOutcome PlayScheduledGame(const MatchSetup &setup, int number, std::ostream &out);

// Runs the whole match (or --merge, --replay); returns the program's exit code: 2 for
// problems with its input, 1 when a file could not be written or a worker failed, 130 or 143
// when SIGINT or SIGTERM stopped it.
int RunMatch(const MatchOptions &options, std::ostream &out, std::ostream &err);
