// SPDX-License-Identifier: GPL-3.0-or-later
#include "match.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <unistd.h>

#include "engine/atomic_file.h"
#include "engine/saved_game.h"
#include "game_text.h"
#include "match_merge.h"
#include "match_report.h"
#include "match_workers.h"
#include "player/random.h"
#include "results_file.h"
#include "stop_signals.h"

namespace {

// The number is zero-padded to six digits, so game 42 gives "game-000042.gam" inside dir; larger
// numbers simply grow wider.
std::string SavedGameName(const std::string &dir, int number, const char *extension) {
    char name[32];
    std::snprintf(name, sizeof name, "game-%06d.%s", number, extension);
    return (std::filesystem::path(dir) / name).string();
}

// Loads the tournament files in list order, or the Horizontal then the Vertical file, so a
// participant's position matches PlayerEntry::index. A non-empty entry of options.names at the
// same position replaces the name from the file. Loading stops at the first file that fails.
bool LoadParticipants(const MatchOptions &options, std::vector<Participant> &participants,
                      std::string &error) {
    const std::vector<std::string> files =
        options.Tournament() ? options.tournamentFiles
                             : std::vector<std::string>{options.horzFile, options.vertFile};
    for (std::size_t i = 0; i < files.size(); ++i) {
        Participant p;
        p.file = files[i];
        if (!LoadPersonalityFile(files[i], p.personality, error, &p.checksum))
            return false;
        if (i < options.names.size() && !options.names[i].empty())
            p.personality.SetName(options.names[i].c_str());
        participants.push_back(std::move(p));
    }
    return true;
}

// The folder a file is to be written in must exist and take new files; the file itself must
// not be a folder. Checked before the first game so that a long match is not played in vain.
bool CheckWritableFile(const std::string &option, const std::string &file, std::string &error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A bare file name has no parent, so the current folder is checked instead.
    fs::path folder = fs::path(file).parent_path();
    if (folder.empty())
        folder = ".";
    // Errors from these queries go into ec and count as "not a folder".
    if (fs::is_directory(file, ec)) {
        error = option + " '" + file + "' is a folder, not a file";
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        error = option + " '" + file + "': the folder '" + folder.string() + "' does not exist";
        return false;
    }
    // Creating a file in a folder needs both write and search permission on it.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        error = option + " '" + file + "': the folder '" + folder.string() +
                "' does not take new files";
        return false;
    }
    return true;
}

// The lines every match has ended with since the first version of zarvik-match. A forfeited
// game has no winner on the board and counts as undecided here, as it always did; the
// statistics charge it to the side that forfeited.
class Summary {
  public:
    // The side value is used as an index into winsBySide_, so the three side constants must lie in
    // 0..2. Wins by name are keyed by the personality's name, so two participants with the same
    // name share one count.
    void Add(const GameRecord &record) {
        const int16_t winner = record.forfeit != O_NONE ? O_NONE : record.winner;
        ++games_;
        ++winsBySide_[winner];
        if (winner != O_NONE)
            ++winsByName_[record.Player(winner).name];
    }

    // Personality names are added only in a plain match, where participants 0 and 1 are Horizontal
    // and Vertical in every game.
    void Write(const MatchSetup &setup, std::ostream &out) const {
        // With swapped sides neither side belongs to one personality.
        const bool match = !setup.options.Tournament() && !setup.options.swapSides;
        out << "summary games " << games_ << '\n';
        out << "H wins " << winsBySide_[O_HORZ];
        if (match)
            out << " (" << setup.participants[0].personality.Name << ")";
        out << "\nV wins " << winsBySide_[O_VERT];
        if (match)
            out << " (" << setup.participants[1].personality.Name << ")";
        out << "\nundecided " << winsBySide_[O_NONE] << '\n';
        // std::map lists the names in sorted order, and only names with at least one win appear.
        for (const auto &[name, wins] : winsByName_)
            out << "personality " << name << " wins " << wins << '\n';
    }

  private:
    int games_ = 0;
    int winsBySide_[3] = {0, 0, 0};
    std::map<std::string, int> winsByName_;
};

// Whether a record from a results file is a game of this match: same seed, board, kind of
// pairing and the same personality files in the same places.
bool SameMatch(const MatchSetup &setup, const GameRecord &r) {
    const MatchOptions &o = setup.options;
    // The index is bounded before it is used. The checksum must match, not the file name, so a
    // moved file with the same bytes still belongs to the match and an edited one does not.
    auto same = [&](const PlayerEntry &p) {
        return p.index < static_cast<int>(setup.participants.size()) &&
               setup.participants[p.index].checksum == p.checksum;
    };
    // Both seeds must agree, including both being none, and a game numbered past the match's total
    // is refused.
    return r.seed == o.seed && r.width == o.width && r.tournament == o.Tournament() &&
           r.alternate == o.alternate && r.swapSides == o.swapSides && same(r.horz) &&
           same(r.vert) && r.game <= TotalGames(o);
}

// The games of --resume's file already played, by number.
bool ReadPlayedGames(const MatchSetup &setup, std::map<int, GameRecord> &played,
                     std::string &error) {
    const std::string &file = setup.options.resumeFile;
    std::error_code ec;
    // An error while checking also counts as a missing file.
    if (!std::filesystem::exists(file, ec))
        return true; // nothing played yet: the match starts at its beginning
    std::vector<GameRecord> records;
    if (!ReadResultsFiles({file}, records, error))
        return false;
    for (GameRecord &r : records) {
        // A single record from another match refuses the whole file.
        if (!SameMatch(setup, r)) {
            error = "the results file '" + file + "' holds game " + std::to_string(r.game) +
                    " of another match (seed, width, pairing or personality files differ)";
            return false;
        }
        // The first record of a game number is kept, and later copies are dropped.
        played.try_emplace(r.game, std::move(r));
    }
    return true;
}

} // namespace

// Plays until the board reports the game over, timing each AutoMove on the steady clock. A set
// stop flag abandons the game after the current search, marked stopped and with no result line. A
// move that is missing or lands on an owned node is a forfeit by the mover: its time is not
// recorded and the game ends there.
GameResult PlayMatchGame(Board &board, int32_t timeLimit, std::ostream &out,
                         const std::atomic<bool> *stop) {
    GameResult result;
    while (board.gameOver == 0) {
        const int16_t mover = board.GetTurn();
        const auto start = std::chrono::steady_clock::now();
        Node *node = board.AutoMove(timeLimit);
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
        if (stop && stop->load()) {
            result.stopped = true;
            return result;
        }
        if (!node || node->owner != O_NONE) {
            result.forfeit = mover; // nothing it would play
            break;
        }
        (mover == O_HORZ ? result.horzMoveMicros : result.vertMoveMicros).push_back(micros);
        // moves is raised before the line is written, so the first move line is numbered 1.
        board.MakeMove(node, 1);
        ++result.moves;
        result.played.push_back({mover, node->type, node->x, node->y});
        WriteMoveLine(out, result.moves, result.played.back());
    }
    // A win on the board needs gameOver 1 and a winning node, whose owner is the winner. Otherwise
    // a forfeit gives the game to the other side, and with neither the winner stays as GameResult
    // sets it.
    if (board.gameOver == 1 && board.winningNode)
        result.winner = board.winningNode->owner;
    else if (result.forfeit != O_NONE)
        result.winner = result.forfeit == O_HORZ ? O_VERT : O_HORZ;
    // The line keeps its words from before forfeits were charged: a forfeited game shows
    // "none", and the statistics and records name the forfeit.
    out << "result " << SideLetter(result.forfeit != O_NONE ? O_NONE : result.winner)
        << " moves " << result.moves << '\n';
    WritePathLine(board, out);
    return result;
}

// Every failure sets error and returns false; personality may then be partly read.
bool LoadPersonalityFile(const std::string &fileName, Personality &personality, std::string &error,
                         std::string *checksum) {
    std::error_code ec;
    // status with an error code does not throw, and a path it cannot query reports as not
    // existing.
    const auto status = std::filesystem::status(fileName, ec);
    if (!std::filesystem::exists(status)) {
        error = "cannot open personality file '" + fileName + "'";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "personality file '" + fileName + "' is not a regular file";
        return false;
    }
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        error = "cannot read personality file '" + fileName + "'";
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read personality file '" + fileName + "'";
        return false;
    }
    // The checksum is filled before the empty check, so even an empty file gets one written back.
    if (checksum)
        *checksum = ContentChecksum(bytes);
    if (bytes.empty()) {
        error = "personality file '" + fileName + "' is empty";
        return false;
    }
    // Read twice, over two records that differ in every factor: a factor the file sets has
    // the same value in both, one it leaves out keeps the two different values.
    personality = Personality();
    // Example: a factor the file sets to 5 reads as 5 into both. A factor the file leaves out
    // keeps its default d in personality and d + 1 in zeroes, so it is named below.
    Personality zeroes;
    for (const PersonalityFactor &f : PersonalityFactors)
        zeroes.*f.field = personality.*f.field + 1;
    std::istringstream text(bytes), again(bytes);
    int factorsRead = 0;
    // The reader stops with the stream failed, not at its end, at a factor whose value is not
    // a whole number of 32 bits: a match with the factors after it left out would mislead.
    if (ReadPersonality(text, personality, factorsRead).fail() && !text.eof()) {
        error = "personality file '" + fileName +
                "' is damaged: a factor's value is not a whole number of 32 bits";
        return false;
    }
    // This second read's status is not checked, because the first read already passed over the
    // same bytes.
    ReadPersonality(again, zeroes);
    // Zero factors read means nothing in the file was taken as a factor.
    if (factorsRead == 0) {
        error = "personality file '" + fileName + "' is not a personality file: no factor in it";
        return false;
    }
    std::string missing;
    // The missing names are joined with ", " in the order of PersonalityFactors.
    for (const PersonalityFactor &f : PersonalityFactors)
        if (personality.*f.field != zeroes.*f.field)
            missing += std::string(missing.empty() ? "" : ", ") + f.key;
    if (!missing.empty()) {
        error = "personality file '" + fileName + "' is incomplete: no value for " + missing;
        return false;
    }
    return true;
}

// An openings file takes precedence and is indexed by game.start modulo its count, so with 3
// openings, start 7 uses opening 1. Random openings are drawn from the seed and game.start, using
// seed 0 when the match has none. With neither, the board starts empty.
Opening StartOfGame(const MatchSetup &setup, const ScheduledGame &game) {
    const MatchOptions &options = setup.options;
    if (!setup.openings.empty())
        return setup.openings[static_cast<std::size_t>(game.start) % setup.openings.size()];
    if (options.randomOpenings > 0)
        return RandomOpening(options.width, options.randomOpenings, options.seed.value_or(0),
                             game.start);
    return {};
}

// Sides, first mover and start come from ScheduleGame alone. With a seed, the random state is
// reset from the seed and the game's number, so it does not depend on which games ran before.
// Without a seed the generator runs on from the previous game, which the record's absent seed
// notes.
GameOutcome PlayScheduledGame(const MatchSetup &setup, int number, std::ostream &out) {
    const MatchOptions &options = setup.options;
    const ScheduledGame scheduled = ScheduleGame(options, number);
    const Participant &horz = setup.participants[scheduled.horz];
    const Participant &vert = setup.participants[scheduled.vert];

    if (options.seed)
        SetRandomState(GameRandomState(*options.seed, number));
    auto board = std::make_unique<Board>(options.width);
    board->SetTurn(scheduled.first);
    board->horzPersonality = horz.personality;
    board->vertPersonality = vert.personality;
    const Opening start = StartOfGame(setup, scheduled);
    std::string error;
    PlaceNodes(*board, start, error); // checked when the openings were read or drawn
    // The header has the same form as RunReplay's, so a replay prints the game as the match did.
    out << "game " << number << " width " << board->GetWidth() << " first "
        << SideLetter(scheduled.first);
    if (options.Tournament() || options.swapSides)
        out << " horz " << horz.personality.Name << " vert " << vert.personality.Name;
    out << '\n';
    if (!start.empty())
        out << "start " << MoveListText(start) << '\n';
    GameResult result = PlayMatchGame(*board, options.timeLimit, out, setup.stop);

    GameOutcome outcome;
    outcome.stopped = result.stopped;
    GameRecord &r = outcome.record;
    r.seed = options.seed;
    r.game = number;
    r.width = board->GetWidth();
    r.tournament = options.Tournament();
    r.alternate = options.alternate;
    r.swapSides = options.swapSides;
    // The indexes are the participants' places in the match, which SameMatch uses on resume to
    // find the checksums to compare.
    r.horz = {scheduled.horz, horz.personality.Name, horz.file, horz.checksum};
    r.vert = {scheduled.vert, vert.personality.Name, vert.file, vert.checksum};
    r.first = scheduled.first;
    r.winner = result.winner;
    r.forfeit = result.forfeit;
    r.moves = result.moves;
    r.start = MoveListText(start);
    r.played = MoveListText(result.played);
    r.horzMoveMicros = std::move(result.horzMoveMicros);
    r.vertMoveMicros = std::move(result.vertMoveMicros);
    // The final board in its stream form; it is saved as the game's .gam file and kept for --save.
    std::ostringstream position;
    position << *board;
    outcome.position = position.str();
    return outcome;
}

int RunMatch(const MatchOptions &options, std::ostream &out, std::ostream &err) {
    // Merging and replaying play no games and are handled before any of the checks below.
    if (options.Merging())
        return RunMerge(options, out, err);
    if (options.Replaying())
        return RunReplay(options, out, err);

    // 1. Check every input and output before the first game, so a bad one leaves nothing
    // half-written and no match is played in vain.
    MatchSetup setup{options, {}, {}, nullptr};
    std::string error;
    // Every refusal prints one line and gives exit code 2.
    auto refuse = [&](const std::string &message) {
        err << "zarvik-match: " << message << '\n';
        return 2;
    };
    if (!LoadParticipants(options, setup.participants, error))
        return refuse(error);
    // Openings are read and checked for the match's width.
    if (!options.openingsFile.empty() &&
        !ReadOpeningsFile(options.openingsFile, options.width, setup.openings, error))
        return refuse(error);
    if (!options.saveFile.empty() && !CheckWritableFile("--save", options.saveFile, error))
        return refuse(error);
    std::map<int, GameRecord> played;
    if (!options.resumeFile.empty() && !ReadPlayedGames(setup, played, error))
        return refuse(error);
    std::error_code ec;
    if (!options.saveDir.empty()) {
        // create_directories also makes missing parent folders; its error code is not shown, only
        // the folder's name.
        if (!std::filesystem::is_directory(options.saveDir, ec) &&
            !std::filesystem::create_directories(options.saveDir, ec))
            return refuse("cannot create the folder '" + options.saveDir + "'");
        if (access(options.saveDir.c_str(), W_OK | X_OK) != 0)
            return refuse("the folder '" + options.saveDir + "' does not take new files");
    }
    // Opened before any game, so a results file that cannot be written refuses the match at once.
    ResultsAppender results;
    if (!options.resultsFile.empty() && !results.Open(options.resultsFile, error))
        return refuse(error);

    // 2. Take each game's outcome in game order, wherever it was played; games of a resumed
    // match that its file holds are counted in their place without being played again.
    StopSignals signals;
    // This is the flag PlayMatchGame checks after each search.
    setup.stop = StopSignals::Flag();
    std::vector<std::string> names;
    for (const Participant &p : setup.participants)
        names.push_back(p.personality.Name);
    // With firstGame set, only the range firstGame..lastGame is played; otherwise games 1 to
    // TotalGames.
    const int first = options.firstGame > 0 ? options.firstGame : 1;
    const int last = options.firstGame > 0 ? options.lastGame : TotalGames(options);
    std::vector<int> toPlay;
    // Games the resumed file holds are left out, so they are neither played nor written again.
    for (int game = first; game <= last; ++game)
        if (!played.count(game))
            toPlay.push_back(game);
    MatchTally tally(static_cast<int>(names.size()));
    Summary summary;
    std::string lastPosition;
    bool failed = false;
    const auto started = std::chrono::steady_clock::now();
    // Without --sprt the match always goes on; with it, only while the test has no verdict.
    auto sprtGoesOn = [&]() {
        return !options.sprt ||
               EvaluateSprt(*options.sprt, tally).verdict == SprtVerdict::Continue;
    };
    auto count = [&](const GameRecord &r) {
        tally.Add(r);
        summary.Add(r);
    };
    // Counts, in number order, the resumed records numbered below game, skipping those below
    // first; each such record is erased whether counted or not. It stops early once the test has
    // decided, and returns whether the match goes on. Example: with resumed games 1, 2 and 5 and
    // game 3 to take, games 1 and 2 are counted before 3, and 5 waits for a later call.
    auto countPlayedBefore = [&](int game) {
        while (!played.empty() && played.begin()->first < game && sprtGoesOn()) {
            if (played.begin()->first >= first)
                count(played.begin()->second);
            played.erase(played.begin());
        }
        return sprtGoesOn();
    };
    int unfinished = 0; // a game left by the stop after some of its lines were printed
    // Receives each outcome in game order and returns false to end the match, which happens on a
    // stop, a write failure or a decided test. Resumed records with lower numbers are counted
    // first, so the tally follows game order.
    auto take = [&](const GameOutcome &outcome) {
        const GameRecord &r = outcome.record;
        // A stopped game is remembered for the final message but is neither counted nor written.
        if (outcome.stopped)
            unfinished = r.game;
        if (outcome.stopped || !countPlayedBefore(r.game))
            return false;
        count(r);
        lastPosition = outcome.position;
        if (results.IsOpen() && !results.Append(ResultLine(r), error)) {
            err << "zarvik-match: " << error << '\n';
            failed = true;
            return false;
        }
        if (!options.saveDir.empty()) {
            // Both files share the game's number, as in game-000007.gam and game-000007.txt; the
            // error names the .gam file whichever write failed.
            const std::string name = SavedGameName(options.saveDir, r.game, "gam");
            const std::string text = SavedGameName(options.saveDir, r.game, "txt");
            if (!WriteFileAtomically(name, [&](std::ostream &s) { s << outcome.position; }) ||
                !WriteFileAtomically(text, [&](std::ostream &s) { WriteGameRecord(r, s); })) {
                err << "zarvik-match: cannot write '" << name << "'\n";
                failed = true;
                return false;
            }
        }
        if (options.progress) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            // '\r' returns to the start of the line, and "\033[K" clears what a longer earlier
            // line left. tally.games includes resumed games already counted.
            err << '\r'
                << ProgressLine(tally.games, last - first + 1, tally, seconds,
                                options.sprt ? &*options.sprt : nullptr)
                << "\033[K" << std::flush;
        }
        const bool goOn = sprtGoesOn() && !StopSignals::Requested();
        // Interim statistics come every statsEvery counted games, but not on the last game,
        // because the full statistics follow at the end.
        if (goOn && options.statsEvery > 0 && tally.games % options.statsEvery == 0 &&
            r.game != last) {
            WriteStatistics(names, tally, out);
            if (options.sprt)
                WriteSprt(*options.sprt, tally, out);
        }
        return goOn;
    };

    // 3. Play: here, one game after another, or in worker processes.
    if (countPlayedBefore(toPlay.empty() ? last + 1 : toPlay.front()) && !toPlay.empty()) {
        if (options.concurrency > 1) {
            if (!PlayInWorkers(setup, toPlay, out, take, error)) {
                err << "zarvik-match: " << error << '\n';
                failed = true;
            }
        } else {
            // Games are played one by one in this process, and a false from take ends the loop.
            for (int game : toPlay)
                if (!take(PlayScheduledGame(setup, game, out)))
                    break;
        }
    }
    const bool stopped = StopSignals::Requested();
    // After a normal end, resumed games numbered after the last played one are counted too; after
    // a stop they are not.
    if (!stopped)
        countPlayedBefore(last + 1);
    // Clears the progress line so the summary starts on an empty line.
    if (options.progress)
        err << "\r\033[K" << std::flush;

    // 4. The summary, then what later versions added after it.
    summary.Write(setup, out);
    WriteStatistics(names, tally, out);
    if (options.sprt)
        WriteSprt(*options.sprt, tally, out);
    WriteMoveTimes(names, tally, out);
    if (stopped) {
        out << "stopped by " << StopSignals::Name() << " after "
            << tally.games << " of " << last - first + 1 << " games";
        if (unfinished > 0)
            out << " (game " << unfinished << " left unfinished, not counted)";
        out << "; ";
        // Resuming needs both the seed, from which each game is reseeded, and the results file
        // that holds the games played.
        if (options.seed && results.IsOpen())
            out << "to resume, run the same command with --resume " << options.resultsFile
                << '\n';
        else
            out << "a match run with --seed and --results can be resumed\n";
        out.flush();
    }

    // Only the position of the last game taken in this run is saved, so a run that took no game
    // writes nothing.
    if (!options.saveFile.empty() && !lastPosition.empty() &&
        !WriteFileAtomically(options.saveFile, [&](std::ostream &s) { s << lastPosition; })) {
        err << "zarvik-match: cannot write '" << options.saveFile << "'\n";
        return 2;
    }
    // A stop decides the exit code before a failure does. Otherwise the code is 1 after a write or
    // worker failure and 0 when every game was taken.
    if (stopped)
        return StopSignals::ExitStatus();
    return failed ? 1 : 0;
}
