// Plays computer-against-computer games on the model alone and reports them as text: one
// line per move, the result and the pruned winning path of each game, a summary, then the
// statistics, the SPRT if asked for and the computer's time per move.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "game_record.h"
#include "match_options.h"
#include "match_schedule.h"

struct GameResult {
    int16_t winner = O_NONE; // O_NONE: undecided
    int moves = 0;
    std::vector<int64_t> horzMoveMicros; // time the search took for each move, by side
    std::vector<int64_t> vertMoveMicros;
};

// Plays the board's game to its end from the side to move, writing a line per move.
GameResult PlayMatchGame(Board &board, int32_t timeLimit, std::ostream &out);

// Reads a ".per" file over the default personality. False, with a message, when the file
// cannot be opened or a factor's value is damaged. The checksum, when asked for, is that of
// the file's bytes.
bool LoadPersonalityFile(const std::string &fileName, Personality &personality, std::string &error,
                         std::string *checksum = nullptr);

struct MatchSetup {
    MatchOptions options;
    std::vector<Participant> participants;
};

// The record of a played game and its final position as the text of a ".gam" file.
struct GameOutcome {
    GameRecord record;
    std::string position;
};

// Plays game K of the match, writing its lines (header, moves, result, path) to out; with a
// seed, the random generator starts from that game's own state.
GameOutcome PlayScheduledGame(const MatchSetup &setup, int number, std::ostream &out);

// Runs the whole match (or --merge); returns the program's exit code: 2 for problems with
// its input, 1 when a file could not be written or a worker failed.
int RunMatch(const MatchOptions &options, std::ostream &out, std::ostream &err);
