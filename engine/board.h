// The game model: the lattice of major and minor nodes, whose turn it is, the players'
// paths, the winner, both personalities and the computer player's working state.
// Its operations live in engine/ (lattice, moves, turns, winning path) and in player/
// (path and node weighting, move search).
#pragma once
#include <cstdint>

#include "engine/set_of_nodes.h"
#include "player/personality.h"

constexpr int16_t O_NONE = 0;
constexpr int16_t O_VERT = 1;
constexpr int16_t O_HORZ = 2;

constexpr int16_t T_MAJOR = 1;
constexpr int16_t T_MINOR = 2;
constexpr int16_t T_ERROR = -1;

constexpr int16_t DEFAULT_WIDTH = 6;
constexpr int16_t MIN_WIDTH = 6;
constexpr int16_t MAX_WIDTH = 20;

struct Path;

struct Node {
    int16_t owner = O_NONE;
    int16_t type = T_ERROR;
    int16_t x = -1;
    int16_t y = -1;
    SetOfNodes horzLinks;
    SetOfNodes vertLinks;
    SetOfNodes crossLinks;
    Path *path = nullptr;
};

// A connected group of one player's nodes, with its cached weight and span attributes.
struct Path {
    int32_t weight = 0;
    int16_t weightValid = 0;
    int16_t anchored = 0;
    int16_t winner = 0;
    int16_t majorMin = 0;
    int16_t majorMax = 0;
    int16_t majorSpan = 0;
    int16_t minorMin = 0;
    int16_t minorMax = 0;
    int16_t minorSpan = 0;
    SetOfNodes members;

    int16_t AddMember(Node *node);
    void RemoveMember(Node *node);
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

    // Weighting and search (player/)
    int32_t ComputePathWeight(Path *path);
    int32_t ComputeNodeWeight(Node *node);
    Node *AutoMove(int32_t timeLimit);
    int32_t AutoWeight(Node *node, int16_t level, int16_t breadth);
    void CheckInterrupt();
    Node *HintMove();

  private:
    void ReleasePaths();
};
