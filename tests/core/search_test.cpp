// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "board_helpers.h"
#include "player/random.h"
#include "player/search_interrupt.h"
#include "report_recorder.h"

namespace {

// Everything about a board that a search must leave as it found it.
struct Snapshot {
    std::map<std::string, int> owners;
    std::map<std::string, std::set<std::string>> pathMembers;
    std::vector<std::string> deltaFree;
    int16_t turn, moveCount, searching, gameOver;

    explicit Snapshot(Board &b) {
        const int n = b.GetWidth();
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                for (Node *node : {Major(b, x, y), Minor(b, x, y)}) {
                    if (!node)
                        continue;
                    owners[Name(node)] = node->owner;
                    if (node->path)
                        pathMembers[Name(node)] = NameSet(node->path->members);
                }
        deltaFree = b.DeltaFree ? Names(*b.DeltaFree) : std::vector<std::string>{"none"};
        turn = b.turn;
        moveCount = b.moveCount;
        searching = b.searching;
        gameOver = b.gameOver;
    }
    bool operator==(const Snapshot &) const = default;
};

// Counts the search's stop tests through the right-button seam, pressing after `pressAt`.
class PollCounter {
  public:
    explicit PollCounter(int pressAt = -1) {
        old_ = SetRightButtonPoll([this, pressAt] { return ++polls == pressAt; });
    }
    ~PollCounter() { SetRightButtonPoll(old_); }
    int polls = 0;

  private:
    RightButtonPoll old_;
};

void LookAhead(Personality &p, int32_t breadth, int32_t depth, int32_t trim = 25) {
    p.GameTreeMaxBreadth = breadth;
    p.GameTreeMaxDepth = depth;
    p.GameTreeBreadthTrim = trim;
    p.GameTreeValueFade = 50;
    p.GamePredictability = 80;
    p.PathIsWinner = 1000;
}

} // namespace

TEST(Search, DefaultPersonalityTakesTheHeaviestCandidate) {
    auto b = std::make_unique<Board>(6);
    PollCounter counter;
    Node *chosen = b->AutoMove(0);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen, b->horzCandidates->head->node);
    EXPECT_EQ(b->horzCandidates->count, 61);
    EXPECT_EQ(counter.polls, 1); // breadth 0: one candidate, no look-ahead
    EXPECT_EQ(b->searching, 0);
    EXPECT_EQ(b->workCandidates, nullptr);
    EXPECT_EQ(b->searchPersonality, nullptr);
}

namespace {

// Horizontal holds row 2 from x 0 to 4: major (5, 2) wins for it and blocks it for Vertical.
std::unique_ptr<Board> HorizontalThreat() {
    auto b = std::make_unique<Board>(6);
    for (int x = 0; x < 5; ++x)
        Claim(*b, O_HORZ, Major(*b, x, 2));
    return b;
}

int32_t CandidateWeight(const SetOfNodes &set, const Node *node) {
    for (NodeEntry *e = set.head; e; e = e->next)
        if (e->node == node)
            return e->weight;
    return NO_WEIGHT;
}

} // namespace

TEST(Search, ImmediateWinAndBlockNeedWinnerValuedAt100) {
    struct Case {
        int16_t side;
        int32_t winner;
        int32_t bonus;
    };
    const Case cases[] = {
        {O_HORZ, 100, 1073741823}, // win
        {O_VERT, 100, 536870911},  // block
        {O_HORZ, 99, 0},
        {O_VERT, 99, 0},
    };
    for (const Case &c : cases) {
        auto b = HorizontalThreat();
        b->SetTurn(c.side);
        Personality &p = c.side == O_HORZ ? b->horzPersonality : b->vertPersonality;
        LookAhead(p, 4, 3);
        p.PathIsWinner = c.winner;
        PollCounter counter;
        Node *chosen = b->HintMove();
        const int32_t weight = CandidateWeight(*b->candidates, Major(*b, 5, 2));
        if (c.bonus) {
            EXPECT_EQ(chosen, Major(*b, 5, 2)) << c.side;
            EXPECT_GE(weight, c.bonus) << c.side;
            EXPECT_EQ(counter.polls, 0) << "no look-ahead after a win or block";
        } else {
            EXPECT_LT(weight, 536870911) << c.side;
            EXPECT_GT(counter.polls, 0);
        }
    }
}

TEST(Search, BreadthBounds) {
    struct Case {
        const char *what;
        int32_t maxBreadth, trim;
        int expectedPolls; // one per examined candidate, plus one per look-ahead child
        bool found;
    };
    const Case cases[] = {
        {"breadth 0 examines nothing", 0, 25, 0, false},
        {"100000 truncates to -31072: every candidate, no look-ahead", 100000, 0, 61, true},
        {"trim 100: no look-ahead", 3, 100, 3, true},
        {"trim 150: no look-ahead", 3, 150, 3, true},
    };
    for (const Case &c : cases) {
        auto b = std::make_unique<Board>(6);
        LookAhead(b->horzPersonality, c.maxBreadth, 5, c.trim);
        b->horzPersonality.PathIsWinner = 1;
        PollCounter counter;
        Node *chosen = b->AutoMove(0);
        EXPECT_EQ(chosen != nullptr, c.found) << c.what;
        EXPECT_EQ(counter.polls, c.expectedPolls) << c.what;
    }
}

TEST(Search, DepthTwoAddsFadedWeightOfTheHeaviestChild) {
    // Breadth (50 x 2)/100 = 1: each of the two best candidates is worth its stored weight
    // plus half the weight of the heaviest free node next to it once claimed.
    auto b = std::make_unique<Board>(6);
    Claim(*b, O_HORZ, Major(*b, 0, 0));
    Claim(*b, O_VERT, Major(*b, 3, 3));
    Personality &p = b->horzPersonality;
    p.GameTreeMaxBreadth = 2;
    p.GameTreeBreadthTrim = 50;
    p.GameTreeMaxDepth = 2;
    p.GameTreeValueFade = 50;
    p.GamePredictability = 0;
    p.NodeRandom = -1; // no random term: weights repeat exactly
    PollCounter counter;
    Node *chosen = b->AutoMove(0);
    ASSERT_NE(chosen, nullptr);
    // Two candidates, each with one child per look-ahead (own and opponent's): 2 x (2 + 1).
    EXPECT_EQ(counter.polls, 6);

    // Recompute both values by hand with tentative moves on the same board.
    auto value = [&](Node *candidate, int32_t stored) {
        b->searching = 1;
        b->searchPersonality = &p;
        SetOfNodes *saved = b->DeltaFree;
        b->DeltaFree = nullptr;
        b->MakeMove(candidate, 0);
        int32_t heaviest = INT32_MIN;
        for (NodeEntry *e = b->DeltaFree->head; e; e = e->next)
            heaviest = std::max(heaviest, b->ComputeNodeWeight(e->node));
        delete b->DeltaFree;
        b->DeltaFree = nullptr;
        b->UndoMove(candidate);
        delete b->DeltaFree;
        b->DeltaFree = saved;
        b->searching = 0;
        b->searchPersonality = nullptr;
        return stored + heaviest * 50 / 100;
    };
    NodeEntry *first = b->horzCandidates->head;
    NodeEntry *second = first->next;
    const int32_t v1 = value(first->node, first->weight);
    const int32_t v2 = value(second->node, second->weight);
    EXPECT_EQ(chosen, v2 > v1 ? second->node : first->node);
}

// Once the stop test fires, each look-ahead level still running tests once more on its
// way out (depth 4: levels 2 and 3 and the candidate loop), and nothing else is examined.
constexpr int UNWINDING_TESTS = 3;

TEST(Search, TimeLimitStopsAtTheFirstTestTwoSecondsOn) {
    auto b = std::make_unique<Board>(8);
    LookAhead(b->horzPersonality, 6, 4);
    int clockReads = 0;
    int pollsWhenTwoSecondsPassed = -1;
    PollCounter counter;
    CalendarClock old = SetCalendarClock([&] {
        ++clockReads;
        const int32_t now = 1000 + clockReads / 10; // one second per ten looks at the clock
        if (now == 1002 && pollsWhenTwoSecondsPassed < 0)
            pollsWhenTwoSecondsPassed = counter.polls;
        return now;
    });
    Node *chosen = b->AutoMove(1);
    SetCalendarClock(old);
    EXPECT_NE(chosen, nullptr);
    EXPECT_EQ(b->interrupted, 1);
    ASSERT_GT(pollsWhenTwoSecondsPassed, 0);
    EXPECT_LE(counter.polls - pollsWhenTwoSecondsPassed, UNWINDING_TESTS);
    EXPECT_EQ(b->searching, 0);

    // Without a limit the same search runs to its end.
    auto unlimited = std::make_unique<Board>(8);
    LookAhead(unlimited->horzPersonality, 6, 4);
    unlimited->AutoMove(0);
    EXPECT_EQ(unlimited->interrupted, 0);
}

TEST(Search, RightButtonPressEndsTheSearchAtTheNextStopTest) {
    auto b = std::make_unique<Board>(10);
    LookAhead(b->horzPersonality, 12, 4, 20);
    Snapshot before(*b);
    PollCounter counter(5);
    Node *chosen = b->AutoMove(0);
    EXPECT_NE(chosen, nullptr);
    EXPECT_GE(counter.polls, 5);
    EXPECT_LE(counter.polls, 5 + UNWINDING_TESTS);
    EXPECT_EQ(b->interrupted, 1);
    EXPECT_EQ(b->peekMsg.message, 0x0204u);
    Snapshot after(*b);
    EXPECT_TRUE(before == after);
}

TEST(Search, HintLeavesTheBoardAsItWasAndQueuesEveryFreeNode) {
    auto b = std::make_unique<Board>(6);
    auto hint = b->HintMove();
    EXPECT_NE(hint, nullptr);
    EXPECT_EQ(b->DeltaFree->count, 61);
    EXPECT_EQ(NameSet(*b->DeltaFree).size(), 61u);

    // Mid-game, with a deep look-ahead for both sides.
    b->MakeMove(Major(*b, 2, 2), 1);
    b->MakeMove(Minor(*b, 2, 2), 1);
    b->MakeMove(Major(*b, 3, 2), 1);
    b->MakeMove(Major(*b, 3, 1), 1);
    LookAhead(b->horzPersonality, 6, 4);
    Snapshot before(*b);
    Node *chosen = b->AutoMove(0);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->owner, O_NONE);
    EXPECT_TRUE(before == Snapshot(*b));
    EXPECT_EQ(b->interrupted, 0);
}

TEST(Search, StaleCandidatesOfEarlierMovesAreNeverTakenFromTheirOwner) {
    // A person plays Horizontal and asks for hints; candidates claimed before the last
    // move of each side stay in the set and must come through a look-ahead unharmed.
    auto b = std::make_unique<Board>(6);
    LookAhead(b->horzPersonality, 1000, 3, 0);
    b->HintMove();
    Node *first = b->horzCandidates->head->node;
    Node *second = b->horzCandidates->head->next->node;
    b->MakeMove(first, 1);  // Horizontal
    b->MakeMove(second, 1); // Vertical
    // Two more moves on free corner nodes, so that first and second are no longer the
    // last moves of their sides.
    Node *corners[] = {Major(*b, 0, 5), Major(*b, 5, 0), Major(*b, 0, 0), Major(*b, 5, 5)};
    int later = 0;
    for (Node *corner : corners)
        if (later < 2 && corner->owner == O_NONE) {
            b->MakeMove(corner, 1);
            ++later;
        }
    ASSERT_EQ(later, 2);
    Snapshot before(*b);
    Node *hint = b->AutoMove(0);
    EXPECT_TRUE(before == Snapshot(*b));
    EXPECT_EQ(first->owner, O_HORZ);
    EXPECT_EQ(second->owner, O_VERT);
    (void)hint;
}

TEST(Search, NoSearchOnceTheGameIsOver) {
    auto b = HorizontalThreat();
    b->SetTurn(O_HORZ);
    b->MakeMove(Major(*b, 5, 2), 1);
    ASSERT_EQ(b->gameOver, 1);
    PollCounter counter;
    EXPECT_EQ(b->AutoMove(0), nullptr);
    EXPECT_EQ(counter.polls, 0);
}

TEST(Search, MissingDeltaFreeIsReportedAndTheOldCandidatesAreExamined) {
    ReportRecorder recorder;
    auto b = std::make_unique<Board>(6);
    b->AutoMove(0); // fills the candidates
    delete b->DeltaFree;
    b->DeltaFree = nullptr;
    EXPECT_NE(b->AutoMove(0), nullptr);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].where, "Board::AutoMove");
    EXPECT_EQ(recorder.reports[0].text, "DeltaFree is Empty!");
    EXPECT_EQ(recorder.reports[0].severity, M_INTERNAL);
    b->DeltaFree = new SetOfNodes;
}
