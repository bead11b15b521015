// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of what the personality and saved-game readers left behind, shared by the fuzz
// targets and the regression tests. Each returns an empty text when all holds, else what did not.
#pragma once
#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "engine/board.h"
#include "player/personality.h"

// The name field is terminated, and the record writes and reads back unchanged (but for "_" in
// the name, which comes back as a blank). An empty name cannot come back (its line "Name "
// takes the next word as the name), so only the field's end is checked then.
inline std::string PersonalityProblem(const Personality &read) {
    if (!std::memchr(read.Name, '\0', sizeof read.Name))
        return "Name is not terminated";
    if (read.Name[0] == '\0')
        return "";
    std::ostringstream out;
    WritePersonality(out, read);
    std::istringstream again(out.str());
    Personality back;
    back.SetName("");
    // Every factor differs from the one read, so each must come from the text.
    for (const PersonalityFactor &factor : PersonalityFactors)
        back.*factor.field = static_cast<int32_t>(static_cast<uint32_t>(read.*factor.field) + 1u);
    ReadPersonality(again, back);
    if (again.fail())
        return "reading the written record failed";
    std::string name = read.Name;
    std::replace(name.begin(), name.end(), '_', ' ');
    if (back.Name != name)
        return "the name came back as \"" + std::string(back.Name) + "\"";
    for (const PersonalityFactor &factor : PersonalityFactors)
        if (back.*factor.field != read.*factor.field)
            return std::string(factor.key) + " came back changed";
    return "";
}

// True for the reports a damaged saved game explains; any other report from loading means
// that the reader drove the model into a state it considers broken.
inline bool IsLoadReport(const std::string &where, const std::string &text) {
    return text == "Invalid Input File" ||
           text == "The ZARVIK! Saved Game is for a Larger Board than is\n Permitted on this "
                   "Machine Now" ||
           (where == "Board::SetTurn" && text == "Invalid Turn Value -- Set to O_NONE") ||
           (where == "Board::MakeMove()" &&
            (text == "Null Node Pointer" || text == "Invalid Board Position"));
}

namespace reader_checks_detail {

inline bool HasMember(const Path *path, const Node *node) {
    for (NodeEntry *e = path->members.head; e; e = e->next)
        if (e->node == node)
            return true;
    return false;
}

// A claimed node sits in a path of its owner's nodes that lists it; a free node in none.
inline std::string NodeProblem(const Node &node, int &claimed) {
    const std::string at = std::string(node.type == T_MAJOR ? "M " : "m ") +
                           std::to_string(node.x) + " " + std::to_string(node.y) + ": ";
    if (node.owner == O_NONE)
        return node.path ? at + "a free node has a path" : "";
    ++claimed;
    if (node.owner != O_VERT && node.owner != O_HORZ)
        return at + "owner " + std::to_string(node.owner);
    if (!node.path)
        return at + "a claimed node has no path";
    if (!HasMember(node.path, &node))
        return at + "its path does not list it";
    for (NodeEntry *e = node.path->members.head; e; e = e->next)
        if (e->node->owner != node.owner || e->node->path != node.path)
            return at + "its path holds a node of another owner or path";
    return "";
}

} // namespace reader_checks_detail

// A board just loaded from a saved game: its width is legal, nodes off the board are unused,
// every claimed node sits in a consistent path and was counted as a move, the side to move
// (nobody when the side word was rejected) comes with its personality and candidate list,
// the loader's temporary settings are undone, the candidate lists hold free nodes only, and
// a game over names a winning node. The default personalities are expected.
inline std::string LoadedBoardProblem(const Board &board, bool sideRejected) {
    using reader_checks_detail::NodeProblem;
    const int n = board.width;
    if (n < MIN_WIDTH || n > MAX_WIDTH)
        return "width " + std::to_string(n);
    int claimed = 0;
    for (int x = 0; x < MAX_WIDTH; ++x) {
        for (int y = 0; y < MAX_WIDTH; ++y) {
            const Node &major = board.majors[x][y];
            std::string problem;
            if (x < n && y < n)
                problem = NodeProblem(major, claimed);
            else if (major.owner != O_NONE || major.type != T_ERROR)
                problem = "a major node off the board is in use";
            if (!problem.empty())
                return problem;
            if (x == MAX_WIDTH - 1 || y == MAX_WIDTH - 1)
                continue;
            const Node &minor = board.minors[x][y];
            if (x < n - 1 && y < n - 1)
                problem = NodeProblem(minor, claimed);
            else if (minor.owner != O_NONE || minor.type != T_ERROR)
                problem = "a minor node off the board is in use";
            if (!problem.empty())
                return problem;
        }
    }
    if (board.moveCount != claimed)
        return "moveCount " + std::to_string(board.moveCount) + " for " + std::to_string(claimed) +
               " claimed nodes";

    if (sideRejected) {
        if (board.turn != O_NONE || board.personality || board.candidates)
            return "a rejected side word left a side to move";
    } else if (board.turn == O_VERT) {
        if (board.personality != &board.vertPersonality || board.candidates != board.vertCandidates)
            return "Vertical to move without its personality or candidates";
    } else if (board.turn == O_HORZ) {
        if (board.personality != &board.horzPersonality || board.candidates != board.horzCandidates)
            return "Horizontal to move without its personality or candidates";
    } else {
        return "turn " + std::to_string(board.turn);
    }

    const Personality defaults;
    if (board.horzPersonality.GameTreeMaxDepth != defaults.GameTreeMaxDepth ||
        board.vertPersonality.GameTreeMaxDepth != defaults.GameTreeMaxDepth)
        return "GameTreeMaxDepth was not restored";
    if (board.loading != 0 || board.searching != 0)
        return "left loading or searching";

    for (const SetOfNodes *list : {board.horzCandidates, board.vertCandidates}) {
        if (!list)
            return "a candidate list is missing";
        std::set<const Node *> seen;
        for (NodeEntry *e = list->head; e; e = e->next) {
            if (e->node->owner != O_NONE || e->node->type == T_ERROR)
                return "a candidate is claimed or off the board";
            if (!seen.insert(e->node).second)
                return "a candidate is listed twice";
        }
    }

    if (board.gameOver) {
        if (!board.winningNode || board.winningNode->owner == O_NONE || !board.winningNode->path ||
            board.winningNode->path->winner != 1)
            return "a game over without a winning node on a winning path";
    }
    return "";
}
