// SPDX-License-Identifier: GPL-3.0-or-later
// Building, sizing and destroying the lattice, and looking nodes up.
#include <new>
#include <set>

#include "engine/board.h"
#include "engine/report.h"

// Resize replaces any width outside MIN_WIDTH to MAX_WIDTH with DEFAULT_WIDTH, so that fallback
// must lie in the range itself.
static_assert(DEFAULT_WIDTH >= MIN_WIDTH && DEFAULT_WIDTH <= MAX_WIDTH,
              "DEFAULT_WIDTH is not in range!");

Board::Board(int16_t boardWidth) {
    // Resize does not touch timeLimitOn, so it is set only here and keeps its value when the board
    // is sized again.
    timeLimitOn = 0;
    Resize(boardWidth);
}

Board::~Board() {
    delete DeltaFree;
    delete horzCandidates;
    delete vertCandidates;
    ReleasePaths();
}

// Releases every path record the nodes refer to and shortestPath, each exactly once.
void Board::ReleasePaths() {
    // The nodes of one path share its record, so records are gathered into a set first and each is
    // deleted once, however many nodes point to it.
    std::set<Path *> paths;
    for (auto &column : majors)
        for (Node &node : column)
            if (node.path)
                paths.insert(node.path);
    for (auto &column : minors)
        for (Node &node : column)
            if (node.path)
                paths.insert(node.path);
    if (shortestPath)
        paths.insert(shortestPath);
    for (Path *path : paths)
        delete path;
    shortestPath = nullptr;
}

void Board::QueueFreeNodes() {
    if (!DeltaFree)
        DeltaFree = new (std::nothrow) SetOfNodes;
    if (!DeltaFree)
        return;
    ForEachPlacedNode([this](Node &node) {
        if (node.owner == O_NONE)
            DeltaFree->AddUnique(&node, NO_WEIGHT);
    });
}

// Empties the neighbour sets so that CalcNeighbors fills them from nothing when the board is sized
// again; owner and path are left as they are.
static void Unplace(Node &node) {
    node.type = T_ERROR;
    node.x = -1;
    node.y = -1;
    node.horzLinks.Clear();
    node.vertLinks.Clear();
    node.crossLinks.Clear();
}

void Board::Resize(int16_t newWidth) {
    width = newWidth;
    if (width < MIN_WIDTH || width > MAX_WIDTH)
        width = DEFAULT_WIDTH;

    // Sizing a board again builds its neighbour sets and node lists afresh.
    for (auto &column : majors)
        for (Node &node : column)
            Unplace(node);
    for (auto &column : minors)
        for (Node &node : column)
            Unplace(node);
    delete DeltaFree;
    DeltaFree = new (std::nothrow) SetOfNodes;
    if (!DeltaFree)
        ReportMessage("Board::Resize", "Not Enough Memory", M_CRITICAL);

    // Indices depend only on (x, y) and MAX_WIDTH, never on width: majors use x * MAX_WIDTH + y,
    // and minors start after the last major with a stride of MAX_WIDTH - 1, so the two ranges
    // never overlap.
    for (int16_t x = 0; x < width; ++x) {
        for (int16_t y = 0; y < width; ++y) {
            Node *major = &majors[x][y];
            major->type = T_MAJOR;
            major->x = x;
            major->y = y;
            major->index = static_cast<int16_t>(x * MAX_WIDTH + y);
            // NodeAt checks only width and coordinates, so neighbours not yet placed in this loop
            // are still found and linked.
            CalcNeighbors(major);
            if (!DeltaFree->Add(major, NO_WEIGHT))
                ReportMessage("Board::Resize()", "Unable to DeltaFree.Add(&major)", M_ERROR);
            // A board of width w has w * w majors and (w - 1) * (w - 1) minors; width 10 gives 100
            // and 81.
            if (x < width - 1 && y < width - 1) {
                Node *minor = &minors[x][y];
                minor->type = T_MINOR;
                minor->x = x;
                minor->y = y;
                minor->index =
                    static_cast<int16_t>(MAX_WIDTH * MAX_WIDTH + x * (MAX_WIDTH - 1) + y);
                CalcNeighbors(minor);
                if (!DeltaFree->Add(minor, NO_WEIGHT))
                    ReportMessage("Board::Resize()", "Unable to DeltaFree.Add(&minor)", M_ERROR);
            }
        }
    }

    // Rebuilt only after every node's neighbour sets are filled, in ForEachPlacedNode's order,
    // before the link table is recorded over these nodes.
    placedNodes.clear();
    ForEachPlacedNode([this](Node &node) { placedNodes.push_back(&node); });
    links.Record(placedNodes.data(), static_cast<int>(placedNodes.size()));

    gameOver = 0;
    winningNode = nullptr;
    searchPersonality = nullptr;
    lastHorzMove = nullptr;
    lastVertMove = nullptr;
    delete shortestPath;
    shortestPath = nullptr;
    candidates = nullptr;
    workCandidates = nullptr;
    moveCount = 0;
    moveWins = 0;
    opponentWins = 0;
    searching = 0;
    interrupted = 0;
    replaying = 0;
    loading = 0;

    delete horzCandidates;
    delete vertCandidates;
    horzCandidates = new (std::nothrow) SetOfNodes(1);
    vertCandidates = new (std::nothrow) SetOfNodes(1);
    if (!horzCandidates || !vertCandidates)
        ReportMessage("Board::Resize()", "Not Enough Memory", M_CRITICAL);

    // Horizontal moves first after every sizing.
    SetTurn(O_HORZ);
}

int16_t Board::CalcNeighbors(Node *node) {
    const int16_t x = node->x;
    const int16_t y = node->y;
    if (node->type == T_MAJOR) {
        // For a major node, horizontal links vary x and vertical links vary y; its cross links are
        // the minors at (x-1..x, y-1..y). At the edge NodeAt gives null, so major (0,0) has only
        // minor (0,0) on the board.
        node->horzLinks.AddUnique(NodeAt(T_MAJOR, x - 1, y), NO_WEIGHT);
        node->horzLinks.AddUnique(NodeAt(T_MAJOR, x + 1, y), NO_WEIGHT);
        node->vertLinks.AddUnique(NodeAt(T_MAJOR, x, y - 1), NO_WEIGHT);
        node->vertLinks.AddUnique(NodeAt(T_MAJOR, x, y + 1), NO_WEIGHT);
        node->crossLinks.AddUnique(NodeAt(T_MINOR, x, y), NO_WEIGHT);
        node->crossLinks.AddUnique(NodeAt(T_MINOR, x, y - 1), NO_WEIGHT);
        node->crossLinks.AddUnique(NodeAt(T_MINOR, x - 1, y), NO_WEIGHT);
        node->crossLinks.AddUnique(NodeAt(T_MINOR, x - 1, y - 1), NO_WEIGHT);
        return 0;
    }
    if (node->type == T_MINOR) {
        // For a minor node the axes are the other way round: horizontal links vary y and vertical
        // links vary x. Its cross links are the majors at the corners (x..x+1, y..y+1).
        node->horzLinks.AddUnique(NodeAt(T_MINOR, x, y - 1), NO_WEIGHT);
        node->horzLinks.AddUnique(NodeAt(T_MINOR, x, y + 1), NO_WEIGHT);
        node->vertLinks.AddUnique(NodeAt(T_MINOR, x - 1, y), NO_WEIGHT);
        node->vertLinks.AddUnique(NodeAt(T_MINOR, x + 1, y), NO_WEIGHT);
        node->crossLinks.AddUnique(NodeAt(T_MAJOR, x, y), NO_WEIGHT);
        node->crossLinks.AddUnique(NodeAt(T_MAJOR, x + 1, y), NO_WEIGHT);
        node->crossLinks.AddUnique(NodeAt(T_MAJOR, x, y + 1), NO_WEIGHT);
        node->crossLinks.AddUnique(NodeAt(T_MAJOR, x + 1, y + 1), NO_WEIGHT);
        return 0;
    }
    // Any other type, T_ERROR included, gets no links.
    ReportMessage("Board::CalcNeighbors()", "Invalid Node Type T_ERROR", M_ERROR);
    return -1;
}

Node *Board::NodeAt(int16_t type, int16_t x, int16_t y) {
    // Minor coordinates stop one short of width; with width 10, NodeAt(T_MAJOR, 9, 9) finds a node
    // and NodeAt(T_MINOR, 9, 9) gives null.
    if (x < 0 || y < 0)
        return nullptr;
    if (type == T_MAJOR && x < width && y < width)
        return &majors[x][y];
    if (type == T_MINOR && x < width - 1 && y < width - 1)
        return &minors[x][y];
    return nullptr;
}

int16_t Board::IsEmpty(Node *node) {
    // Returns 1 only for a free node; a null or occupied node gets a warning and 0.
    if (node && node->owner == O_NONE)
        return 1;
    ReportMessage("Board::IsEmpty()", node ? "Position Already Occupied" : "Node not on Board",
                  M_WARNING);
    return 0;
}
