// SPDX-License-Identifier: GPL-3.0-or-later
// The game model: the lattice of major and minor nodes, whose turn it is, the players'
// paths, the winner, both personalities and the computer player's working state.
// Its operations live in engine/ (lattice, moves and the look-ahead's own moves, undo,
// turns, winning path) and in player/ (path and node weighting, move search). How the fast
// search keeps to the straightforward one is in engine/README.md.
#pragma once
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/free_neighbour_gathering.h"
#include "engine/link_table.h"
#include "engine/node.h"
#include "engine/path.h"
#include "engine/path_reforming.h"
#include "engine/set_of_nodes.h"
#include "engine/side_shares.h"
#include "player/personality.h"

class PositionGains;
class SearchScope;
// Releases the search's position gains, which the player's search code defines.
struct PositionGainsRelease {
    void operator()(PositionGains *gains) const;
};

// What the search saw when it last looked for a pending right-button press.
struct WindowMessage {
    uint32_t message = 0;
};

class Board {
  public:
    int16_t width = 0;
    Node majors[MAX_WIDTH][MAX_WIDTH];
    Node minors[MAX_WIDTH - 1][MAX_WIDTH - 1];
    int16_t turn = O_NONE;
    Personality *personality = nullptr;
    SetOfNodes *DeltaFree = nullptr;
    SetOfNodes *horzCandidates = nullptr;
    SetOfNodes *vertCandidates = nullptr;
    SetOfNodes *candidates = nullptr;
    SetOfNodes *workCandidates = nullptr;
    Personality *searchPersonality = nullptr;
    int32_t searchStart = 0;
    int32_t timeLimit = 0;
    int16_t timeLimitOn = 0;
    WindowMessage peekMsg;
    int16_t moveCount = 0;
    Node *lastHorzMove = nullptr;
    Node *lastVertMove = nullptr;
    Path *shortestPath = nullptr;
    int16_t moveWins = 0;
    int16_t opponentWins = 0;
    int16_t searching = 0;
    int16_t interrupted = 0;
    int16_t replaying = 0;
    int16_t loading = 0;
    int16_t gameOver = 0;
    Node *winningNode = nullptr;
    Personality horzPersonality;
    Personality vertPersonality;

    explicit Board(int16_t width);
    ~Board();
    Board(const Board &) = delete;
    Board &operator=(const Board &) = delete;

    // Lattice
    void Resize(int16_t width);
    int16_t CalcNeighbors(Node *node);
    Node *NodeAt(int16_t type, int16_t x, int16_t y);
    int16_t IsEmpty(Node *node);
    int16_t GetWidth() const { return width; }

    // Moves and paths
    void AdjNodes(Node *node, SetOfNodes *target, int16_t mode);
    Path *ResultingPath(Node *node);
    Path *AdoptPath(Path *path);
    int16_t MakeMove(Node *node, int16_t record);
    int16_t MakeMoveAt(int16_t type, int16_t x, int16_t y, int16_t record);
    int16_t UndoMove(Node *node);
    SetOfNodes *PathAdjFreeNodes(Path *path);

    // Turns
    int16_t SetTurn(int16_t side);
    int16_t SwapTurns();
    int16_t GetTurn() const { return turn; }

    // Shortest winning path
    void GetShortestWinningPath();
    SetOfNodes *RemoveDeadEndNodes(Path *path, int16_t detach);
    int16_t LinkedSides(Node *node);
    void ClaimAll(SetOfNodes *set, Path *path);

    // Visits every placed node, major and minor, in lattice order: x from 0 (outer), y
    // from 0 (inner), each major node followed by the minor node at the same (x, y).
    template <class Visit> void ForEachPlacedNode(Visit visit) {
        for (int16_t x = 0; x < width; ++x)
            for (int16_t y = 0; y < width; ++y) {
                visit(majors[x][y]);
                if (x < width - 1 && y < width - 1)
                    visit(minors[x][y]);
            }
    }
    template <class Visit> void ForEachPlacedNode(Visit visit) const {
        const_cast<Board *>(this)->ForEachPlacedNode([&visit](const Node &node) { visit(node); });
    }
    // Queues every free node for weighting in DeltaFree (created when missing), in lattice
    // order, so the node visited last comes first: the order of a hint's and a loaded
    // game's refresh, which decides ties. Without memory for the set nothing is queued.
    void QueueFreeNodes();

    // Weighting and search (player/)
    int32_t ComputePathWeight(Path *path);
    int32_t ComputeNodeWeight(Node *node);
    Node *AutoMove(int32_t timeLimit);
    int32_t AutoWeight(Node *node, int16_t level, int16_t breadth);
    void CheckInterrupt();
    Node *HintMove();

  private:
    friend class SearchScope;
    void ReleasePaths();
    // The placed nodes in lattice order, for the tables built over them.
    std::vector<Node *> placedNodes;
    // The personality paths are weighed with: the searching one, else the side to move's.
    const Personality *WeighingPersonality() const {
        return searching ? searchPersonality : personality;
    }
    int32_t WeighPath(Path *path, const PathFigures *known, const Personality *p);
    // Whether every path's cached weight is current and the one p gives its figures. Then a
    // path weighed again with p keeps its weight, and a node's gain is the same whenever the
    // same nodes are claimed, whatever the order of the paths' members.
    bool PathWeightsFollowFigures(const Personality &p);
    bool gainsStable = false; // set for a search in which PathWeightsFollowFigures holds
    bool searchScopeOpen = false;
    // AutoWeight inside a search's scope.
    int32_t LookAhead(Node *node, int16_t level, int16_t breadth);
    // With gainsStable, the gains weighed at each position of the search, and a scratch
    // index into a position's gains by NodeIndex, valid where knownAt holds the mark of the
    // lookup (marks of its own: weighing a child gathers nothing, but nothing depends on it).
    std::unique_ptr<PositionGains, PositionGainsRelease> positionGains;
    uint32_t gainAt[NODE_COUNT];
    uint32_t knownAt[NODE_COUNT] = {};
    uint32_t knownMark = 0;
    uint32_t FreshKnownMark();
    // What taking the node would gain one side whose paths first and second it joins
    // (weighed with sideP, their cache refreshed with it where not current): the weight of
    // the path it would form less theirs, and p's price of uniting two. Notes in winner
    // whether that path would win.
    int32_t SideGain(const Node &node, int16_t side, Path *first, Path *second,
                     const Personality *sideP, const Personality &p, int16_t &winner);
    // A node weight in two steps: what taking the node gains both sides (which also sets
    // moveWins and opponentWins), then the random draw and the node type term on top.
    int32_t NodeGain(Node *node);
    int32_t FinishNodeWeight(Node *node, int32_t gain);
    // A move of the look-ahead: MakeMove(node, 0) while searching, with the path's free
    // neighbours handed back in the order PathAdjFreeNodes gives them instead of in a set
    // (DeltaFree is left alone). False when the node cannot be claimed.
    bool TentativeMove(Node *node, std::vector<Node *> &children);
    // MakeMove's checks of the node, reported as MakeMove reports them.
    bool MovableNode(Node *node);
    // Claims the node for the side to move, joining the paths it links to (which hand over
    // their entries and go), and weighs the new path; returns it, or none when no path could
    // be formed. When asked, hands back the new path's free neighbours as FreeNeighbours does.
    Path *ClaimNode(Node *node, std::vector<Node *> *freeNeighbours);
    // The free nodes linked to the path's members, in the order PathAdjFreeNodes gives them:
    // gathering each member's free neighbours into a set one by one (members from the head,
    // each one's links in walk order), a node found again moves to the front, so the set
    // holds every node once, ordered by when it was found last, latest first. That is the
    // order of first findings with the members taken from the tail and each one's links
    // newest first.
    void FreeNeighbours(Path *path, std::vector<Node *> &found);
    // The free neighbours a move's path has, gathered as it forms.
    FreeNeighbourGathering gathering;

    // The nodes linked to a node that the owner holds (O_NONE: the free neighbours), in the
    // order AdjNodes walks them; returns how many.
    int LinkedNodes(Node *node, int16_t owner, Node *out[MAX_LINKS]);
    // Visits the same nodes in the order the set AdjNodes fills yields them (newest first,
    // the reverse of the walk) until visit returns true.
    template <class Visit> void VisitLinkedNewestFirst(Node *node, int16_t owner, Visit visit) {
        const LinkTable::Scan *scan = links.ScanOf(node);
        if (scan && (owner == O_NONE || owner == O_VERT || owner == O_HORZ)) {
            for (unsigned bits = scan->walkBits[owner]; bits; bits &= bits - 1) {
                Node *linked = links.NodeOf(scan->index[std::countr_zero(bits)]);
                if (linked->owner == owner && visit(linked))
                    return;
            }
            return;
        }
        Node *linked[MAX_LINKS];
        for (int i = LinkedNodes(node, owner, linked) - 1; i >= 0; --i)
            if (visit(linked[i]))
                return;
    }
    // The up to two distinct paths of the side to move that a node links to, first and second
    // as ResultingPath merges them.
    void LinkedPaths(Node *node, Path *&first, Path *&second);
    // The same for a given side, reading only the links whose nodes it holds.
    void LinkedPathsOf(Node *node, int16_t side, Path *&first, Path *&second);
    // The same for both sides at once (indexed by O_VERT and O_HORZ).
    void LinkedPathsOfBothSides(Node *node, Path *first[3], Path *second[3]);
    // Re-claims the given members for the side to move, last one first, forming the paths
    // that re-claiming them one by one forms, with the same member orders.
    void ReformPaths(const std::vector<Node *> &members);
    // The same for the members of one path (which stay one path), re-ordered in its record.
    void ReformInPlace(Path *path);
    // A look-ahead move at the last level, where nothing is claimed before it is taken back:
    // the node is claimed, and while the joined paths keep their members, these point to a
    // stand-in for the path the move forms (its figures and weight, no members); taking it
    // back re-forms each joined path in its record. Nothing is done (notApplicable) while a
    // joined path's weight is not current; failed is TentativeMove's false.
    // Contract: while it stands, readers may use the stand-in's figures, weight and winner,
    // never its member list (it counts the members and lists none); the invariant build
    // fails anything that walks it.
    enum class StandIn { notApplicable, failed, claimed };
    StandIn StandInMove(Node *node, std::vector<Node *> &children);
    void TakeBackStandIn(Node *node);
    Path standInPath;
    Path *standInJoined[2] = {};

    // Each placed node's links, and during a search which of them lead to each owner.
    LinkTable links;

    // The opponents' shares of node weights, and the versions of each side's paths.
    SideShares sideShares;
    // The path operations' scratch space, kept so that they allocate nothing per call.
    std::vector<Node *> pathMembers;
    std::vector<Node *> freeNeighbours;
    std::vector<Node *> tentativeChildren;
    // Re-forming paths as a node is taken back.
    PathReforming reforming;
    NodeEntry *spareEntries = nullptr; // the undone path's entries, for the re-formed ones
    std::vector<Node *> undoMembers;
    struct WeighedChild {
        Node *node;
        int32_t weight;
        int32_t gain;
        int16_t moveWins;
        int16_t opponentWins;
    };
    std::vector<WeighedChild> lookAhead;
    std::vector<SetOfNodes::Weighed> refreshedCandidates;
};
