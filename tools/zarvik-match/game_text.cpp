// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_text.h"

#include <cstdio>
#include <memory>

#include "results_file.h"

namespace {

// T_MAJOR becomes "M" and every other type "m", followed by the coordinates, as in "M 3 5".
void WriteNode(std::ostream &out, int16_t type, int16_t x, int16_t y) {
    out << (type == T_MAJOR ? "M" : "m") << ' ' << x << ' ' << y;
}

// Microseconds become milliseconds with three decimals, so 1500 gives "1.500".
std::string Milliseconds(int64_t micros) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(micros) / 1000);
    return text;
}

// "result S moves N", and for a forfeit the side that forfeited.
void WriteResult(const GameRecord &r, std::ostream &out) {
    // Writes the winner as recorded, so a forfeited game names the side that did not forfeit and
    // then the forfeit. The line PlayMatchGame prints during a match shows "none" there instead.
    out << "result " << SideLetter(r.winner) << " moves " << r.moves;
    if (r.forfeit != O_NONE)
        out << " forfeit " << SideLetter(r.forfeit) << " (no move it would make)";
    out << '\n';
}

} // namespace

void WriteMoveLine(std::ostream &out, int number, const PlacedNode &node) {
    out << number << ' ' << SideLetter(node.side) << ' ';
    WriteNode(out, node.type, node.x, node.y);
    out << '\n';
}

// GetShortestWinningPath fills board.shortestPath, whose members list is then walked. With no
// path, the line is just "path".
void WritePathLine(Board &board, std::ostream &out) {
    out << "path";
    board.GetShortestWinningPath();
    if (board.shortestPath) {
        for (NodeEntry *e = board.shortestPath->members.head; e; e = e->next) {
            out << ' ';
            WriteNode(out, e->node->type, e->node->x, e->node->y);
        }
    }
    out << '\n';
}

void WriteGameRecord(const GameRecord &r, std::ostream &out) {
    out << "game " << r.game << " seed ";
    if (r.seed)
        out << *r.seed;
    else
        out << "none";
    out << " width " << r.width << " first " << SideLetter(r.first) << '\n';
    for (const PlayerEntry *p : {&r.horz, &r.vert})
        out << (p == &r.horz ? "horz " : "vert ") << p->name << " file " << p->file
            << " checksum " << p->checksum << '\n';
    out << "start " << r.start << '\n';
    // The parse error is ignored. A record without its moves gives an empty list, and a record
    // read by ParseResultLine had its list checked then.
    std::vector<PlacedNode> moves;
    std::string error;
    ParseMoveList(r.played.value_or(""), moves, error);
    // Separate counters per side pair the k-th move of a side with the k-th time of that side. A
    // move past the end of its side's times is printed without one.
    std::size_t horz = 0, vert = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const auto &times = moves[i].side == O_HORZ ? r.horzMoveMicros : r.vertMoveMicros;
        std::size_t &next = moves[i].side == O_HORZ ? horz : vert;
        out << i + 1 << ' ' << SideLetter(moves[i].side) << ' ';
        WriteNode(out, moves[i].type, moves[i].x, moves[i].y);
        if (next < times.size())
            out << ' ' << Milliseconds(times[next++]) << " ms";
        out << '\n';
    }
    WriteResult(r, out);
}

int RunReplay(const MatchOptions &options, std::ostream &out, std::ostream &err) {
    std::vector<GameRecord> records;
    std::string error;
    if (!ReadResultsFiles({options.replayFile}, records, error)) {
        err << "zarvik-match: " << error << '\n';
        return 2;
    }
    // Keeps the first record with the number, so when the file holds the game twice the earlier
    // line is replayed.
    const GameRecord *found = nullptr;
    for (const GameRecord &r : records)
        if (r.game == options.firstGame && !found)
            found = &r;
    if (!found) {
        err << "zarvik-match: '" << options.replayFile << "' holds no game "
            << options.firstGame << '\n';
        return 2;
    }
    const GameRecord &r = *found;
    if (!r.played) {
        err << "zarvik-match: game " << r.game << " of '" << options.replayFile
            << "' was recorded without its moves\n";
        return 2;
    }
    std::vector<PlacedNode> start, moves;
    ParseMoveList(r.start, start, error); // both were checked when the line was read
    ParseMoveList(*r.played, moves, error);
    auto board = std::make_unique<Board>(static_cast<int16_t>(r.width));
    out << "game " << r.game << " width " << r.width << " first " << SideLetter(r.first);
    if (r.tournament || r.swapSides)
        out << " horz " << r.horz.name << " vert " << r.vert.name;
    out << '\n';
    if (!start.empty())
        out << "start " << r.start << '\n';
    if (!PlaceNodes(*board, start, error)) {
        err << "zarvik-match: the start of game " << r.game << " is not valid: " << error << '\n';
        return 2;
    }
    // Placing the moves after the start checks them against the board; a failure comes after the
    // header line is already printed.
    if (!PlaceNodes(*board, moves, error, true)) {
        err << "zarvik-match: the moves of game " << r.game << " are not valid: " << error
            << '\n';
        return 2;
    }
    // Move lines are printed only once both lists were placed without error.
    for (std::size_t i = 0; i < moves.size(); ++i)
        WriteMoveLine(out, static_cast<int>(i + 1), moves[i]);
    WriteResult(r, out);
    // The path is taken from the board after the last recorded move.
    WritePathLine(*board, out);
    return 0;
}
