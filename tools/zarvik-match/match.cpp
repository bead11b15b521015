#include "match.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "engine/atomic_file.h"
#include "engine/saved_game.h"

namespace {

const char *SideLetter(int16_t side) {
    return side == O_HORZ ? "H" : side == O_VERT ? "V" : "none";
}

void WriteNode(std::ostream &out, const Node *node) {
    out << (node->type == T_MAJOR ? "M" : "m") << ' ' << node->x << ' ' << node->y;
}

} // namespace

GameResult PlayMatchGame(Board &board, int32_t timeLimit, std::ostream &out) {
    GameResult result;
    while (board.gameOver == 0) {
        Node *node = board.AutoMove(timeLimit);
        if (!node || node->owner != O_NONE)
            break; // nothing playable: the game ends undecided
        const int16_t mover = board.GetTurn();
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

bool LoadPersonalityFile(const std::string &fileName, Personality &personality,
                         std::string &error) {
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
    personality = Personality();
    ReadPersonality(in, personality);
    return true;
}

int RunMatch(const MatchOptions &options, std::ostream &out, std::ostream &err) {
    Personality horz, vert;
    std::string error;
    if (!LoadPersonalityFile(options.horzFile, horz, error) ||
        !LoadPersonalityFile(options.vertFile, vert, error)) {
        err << "zarvik-match: " << error << '\n';
        return 2;
    }

    int winsBySide[3] = {0, 0, 0};
    std::map<std::string, int> winsByName;
    int16_t first = options.firstMover;
    std::unique_ptr<Board> last;
    for (int game = 1; game <= options.games; ++game) {
        auto board = std::make_unique<Board>(options.width);
        board->SetTurn(first);
        board->horzPersonality = horz;
        board->vertPersonality = vert;
        out << "game " << game << " width " << board->GetWidth() << " first "
            << SideLetter(first) << '\n';
        GameResult result = PlayMatchGame(*board, options.timeLimit, out);
        ++winsBySide[result.winner];
        if (result.winner != O_NONE)
            ++winsByName[result.winner == O_HORZ ? horz.Name : vert.Name];
        if (options.alternate)
            first = first == O_HORZ ? O_VERT : O_HORZ;
        last = std::move(board);
    }

    out << "summary games " << options.games << '\n';
    out << "H wins " << winsBySide[O_HORZ] << " (" << horz.Name << ")\n";
    out << "V wins " << winsBySide[O_VERT] << " (" << vert.Name << ")\n";
    out << "undecided " << winsBySide[O_NONE] << '\n';
    for (const auto &[name, wins] : winsByName)
        out << "personality " << name << " wins " << wins << '\n';

    if (!options.saveFile.empty() && last &&
        !WriteFileAtomically(options.saveFile, [&](std::ostream &s) { s << *last; })) {
        err << "zarvik-match: cannot write '" << options.saveFile << "'\n";
        return 2;
    }
    return 0;
}
