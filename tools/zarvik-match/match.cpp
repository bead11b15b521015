#include "match.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "engine/atomic_file.h"
#include "engine/saved_game.h"
#include "match_merge.h"
#include "match_report.h"
#include "match_workers.h"
#include "player/random.h"
#include "results_file.h"

namespace {

void WriteNode(std::ostream &out, const Node *node) {
    out << (node->type == T_MAJOR ? "M" : "m") << ' ' << node->x << ' ' << node->y;
}

std::string SavedGameName(const std::string &dir, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "game-%06d.gam", number);
    return (std::filesystem::path(dir) / name).string();
}

bool LoadParticipants(const MatchOptions &options, std::vector<Participant> &participants,
                      std::string &error) {
    const std::vector<std::string> files =
        options.Tournament() ? options.tournamentFiles
                             : std::vector<std::string>{options.horzFile, options.vertFile};
    for (const std::string &file : files) {
        Participant p;
        p.file = file;
        if (!LoadPersonalityFile(file, p.personality, error, &p.checksum))
            return false;
        participants.push_back(std::move(p));
    }
    return true;
}

// The lines every match has ended with since the first version of zarvik-match.
class Summary {
  public:
    void Add(const GameRecord &record, const std::string &winnerName) {
        ++games_;
        ++winsBySide_[record.winner];
        if (record.winner != O_NONE)
            ++winsByName_[winnerName];
    }

    void Write(const MatchSetup &setup, std::ostream &out) const {
        const bool match = !setup.options.Tournament();
        out << "summary games " << games_ << '\n';
        out << "H wins " << winsBySide_[O_HORZ];
        if (match)
            out << " (" << setup.participants[0].personality.Name << ")";
        out << "\nV wins " << winsBySide_[O_VERT];
        if (match)
            out << " (" << setup.participants[1].personality.Name << ")";
        out << "\nundecided " << winsBySide_[O_NONE] << '\n';
        for (const auto &[name, wins] : winsByName_)
            out << "personality " << name << " wins " << wins << '\n';
    }

  private:
    int games_ = 0;
    int winsBySide_[3] = {0, 0, 0};
    std::map<std::string, int> winsByName_;
};

} // namespace

GameResult PlayMatchGame(Board &board, int32_t timeLimit, std::ostream &out) {
    GameResult result;
    while (board.gameOver == 0) {
        const int16_t mover = board.GetTurn();
        const auto start = std::chrono::steady_clock::now();
        Node *node = board.AutoMove(timeLimit);
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
        if (!node || node->owner != O_NONE)
            break; // nothing playable: the game ends undecided
        (mover == O_HORZ ? result.horzMoveMicros : result.vertMoveMicros).push_back(micros);
        board.MakeMove(node, 1);
        ++result.moves;
        out << result.moves << ' ' << SideLetter(mover) << ' ';
        WriteNode(out, node);
        out << '\n';
    }
    out << "result ";
    if (board.gameOver == 1 && board.winningNode) {
        result.winner = board.winningNode->owner;
        out << SideLetter(result.winner);
    } else {
        out << "none";
    }
    out << " moves " << result.moves << '\n';

    out << "path";
    board.GetShortestWinningPath();
    if (board.shortestPath) {
        for (NodeEntry *e = board.shortestPath->members.head; e; e = e->next) {
            out << ' ';
            WriteNode(out, e->node);
        }
    }
    out << '\n';
    return result;
}

bool LoadPersonalityFile(const std::string &fileName, Personality &personality, std::string &error,
                         std::string *checksum) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) {
        error = "cannot open personality file '" + fileName + "'";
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
    if (checksum)
        *checksum = ContentChecksum(bytes);
    std::istringstream text(bytes);
    personality = Personality();
    // The reader stops with the stream failed, not at its end, at a factor whose value is not
    // a whole number of 32 bits: a match with the factors after it left out would mislead.
    if (ReadPersonality(text, personality).fail() && !text.eof()) {
        error = "personality file '" + fileName +
                "' is damaged: a factor's value is not a whole number of 32 bits";
        return false;
    }
    return true;
}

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
    out << "game " << number << " width " << board->GetWidth() << " first "
        << SideLetter(scheduled.first);
    if (options.Tournament())
        out << " horz " << horz.personality.Name << " vert " << vert.personality.Name;
    out << '\n';
    GameResult result = PlayMatchGame(*board, options.timeLimit, out);

    GameOutcome outcome;
    GameRecord &r = outcome.record;
    r.seed = options.seed;
    r.game = number;
    r.width = board->GetWidth();
    r.tournament = options.Tournament();
    r.alternate = options.alternate;
    r.horz = {scheduled.horz, horz.personality.Name, horz.file, horz.checksum};
    r.vert = {scheduled.vert, vert.personality.Name, vert.file, vert.checksum};
    r.first = scheduled.first;
    r.winner = result.winner;
    r.moves = result.moves;
    r.horzMoveMicros = std::move(result.horzMoveMicros);
    r.vertMoveMicros = std::move(result.vertMoveMicros);
    std::ostringstream position;
    position << *board;
    outcome.position = position.str();
    return outcome;
}

int RunMatch(const MatchOptions &options, std::ostream &out, std::ostream &err) {
    if (options.Merging())
        return RunMerge(options, out, err);

    // 1. Check every input before the first game, so a bad one leaves nothing half-written.
    MatchSetup setup{options, {}};
    std::string error;
    if (!LoadParticipants(options, setup.participants, error)) {
        err << "zarvik-match: " << error << '\n';
        return 2;
    }
    std::error_code ec;
    if (!options.saveDir.empty() && !std::filesystem::is_directory(options.saveDir, ec) &&
        !std::filesystem::create_directories(options.saveDir, ec)) {
        err << "zarvik-match: cannot create the folder '" << options.saveDir << "'\n";
        return 2;
    }
    ResultsAppender results;
    if (!options.resultsFile.empty() && !results.Open(options.resultsFile, error)) {
        err << "zarvik-match: " << error << '\n';
        return 2;
    }

    // 2. Take each game's outcome in game order, wherever it was played.
    std::vector<std::string> names;
    for (const Participant &p : setup.participants)
        names.push_back(p.personality.Name);
    const int first = options.firstGame > 0 ? options.firstGame : 1;
    const int last = options.firstGame > 0 ? options.lastGame : TotalGames(options);
    MatchTally tally(static_cast<int>(names.size()));
    Summary summary;
    std::string lastPosition;
    bool failed = false;
    const auto started = std::chrono::steady_clock::now();
    auto take = [&](const GameOutcome &outcome) {
        const GameRecord &r = outcome.record;
        tally.Add(r);
        summary.Add(r, r.winner == O_NONE ? "" : r.Player(r.winner).name);
        lastPosition = outcome.position;
        if (results.IsOpen() && !results.Append(ResultLine(r), error)) {
            err << "zarvik-match: " << error << '\n';
            failed = true;
            return false;
        }
        if (!options.saveDir.empty()) {
            const std::string name = SavedGameName(options.saveDir, r.game);
            if (!WriteFileAtomically(name, [&](std::ostream &s) { s << outcome.position; })) {
                err << "zarvik-match: cannot write '" << name << "'\n";
                failed = true;
                return false;
            }
        }
        if (options.progress) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            err << '\r' << ProgressLine(tally.games, last - first + 1, tally, seconds) << "\033[K"
                << std::flush;
        }
        const bool goOn =
            !options.sprt || EvaluateSprt(*options.sprt, tally).verdict == SprtVerdict::Continue;
        if (goOn && options.statsEvery > 0 && tally.games % options.statsEvery == 0 &&
            r.game != last) {
            WriteStatistics(names, tally, out);
            if (options.sprt)
                WriteSprt(*options.sprt, tally, out);
        }
        return goOn;
    };

    // 3. Play: here, one game after another, or in worker processes.
    if (options.concurrency > 1) {
        if (!PlayInWorkers(setup, first, last, out, take, error)) {
            err << "zarvik-match: " << error << '\n';
            failed = true;
        }
    } else {
        for (int game = first; game <= last; ++game)
            if (!take(PlayScheduledGame(setup, game, out)))
                break;
    }
    if (options.progress)
        err << "\r\033[K" << std::flush;

    // 4. The summary, then what later versions added after it.
    summary.Write(setup, out);
    WriteStatistics(names, tally, out);
    if (options.sprt)
        WriteSprt(*options.sprt, tally, out);
    WriteMoveTimes(names, tally, out);

    if (!options.saveFile.empty() && !lastPosition.empty() &&
        !WriteFileAtomically(options.saveFile, [&](std::ostream &s) { s << lastPosition; })) {
        err << "zarvik-match: cannot write '" << options.saveFile << "'\n";
        return 2;
    }
    return failed ? 1 : 0;
}
