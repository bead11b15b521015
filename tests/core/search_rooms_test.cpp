// SPDX-License-Identifier: GPL-3.0-or-later
// The search's rooms on their own: the scope that turns search mode on and off, a look-ahead
// asked for outside any search, the link table and the position gains.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board_helpers.h"
#include "engine/link_table.h"
#include "engine/saved_game.h"
#include "player/position_gains.h"
#include "player/random.h"
#include "player/search_scope.h"
#include "reference_model.h"
#include "report_recorder.h"

namespace {

// A width-8 game in mid-play with paths of several members for both sides, Horizontal to
// move, as a saved game.
std::string MidGame() {
    const char *lines[] = {"M 1 3 2", "M 5 1 1", "M 2 3 2", "M 5 2 1", "M 3 3 2", "m 4 2 1",
                           "m 3 3 2", "M 2 5 1", "M 4 4 2", "M 2 6 1", "M 6 5 2", "M 0 0 1"};
    std::string text = "ZARVIK:_Game_Status\r\nDimension 8\r\nHORIZONTAL\r\n";
    for (const char *line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

Personality LookingAhead() {
    Personality p;
    p.GameTreeMaxBreadth = 5;
    p.GameTreeBreadthTrim = 25;
    p.GameTreeMaxDepth = 4;
    p.GameTreeValueFade = 50;
    p.GamePredictability = 80;
    p.NodeRandom = 20;
    return p;
}

std::unique_ptr<Board> Loaded() {
    auto b = std::make_unique<Board>(DEFAULT_WIDTH);
    b->horzPersonality = LookingAhead();
    b->vertPersonality = LookingAhead();
    std::istringstream in(MidGame());
    in >> *b;
    return b;
}

// The owners of every placed node and DeltaFree: what a look-ahead leaves as it found it.
std::string Owners(Board &b) {
    std::string text = "DeltaFree " + (b.DeltaFree ? std::to_string(b.DeltaFree->count) : "none");
    b.ForEachPlacedNode([&](Node &n) { text += "\n" + Name(&n) + " " + std::to_string(n.owner); });
    return text;
}

// The same with every path's member order and cached weight, which a look-ahead may change
// as it splits and re-forms paths, as the straightforward model does.
std::string Snapshot(Board &b) {
    std::string text = "DeltaFree " + (b.DeltaFree ? std::to_string(b.DeltaFree->count) : "none");
    b.ForEachPlacedNode([&](Node &n) {
        text += "\n" + Name(&n) + " " + std::to_string(n.owner);
        if (n.path)
            text += " weight " + std::to_string(n.path->weight) + " members " +
                    std::to_string(n.path->members.count) + " first " +
                    Name(n.path->members.head->node);
    });
    return text;
}

struct LookAheadCase {
    const char *name;
    bool searchingSetByCaller;
};

class AutoWeightOnItsOwn : public ::testing::TestWithParam<LookAheadCase> {};

// A look-ahead asked for outside AutoMove gives the straightforward model's value for every
// free node of a loaded position, leaves the same paths, member orders and weights, the
// nodes' owners as they were, and search mode as it found it.
TEST_P(AutoWeightOnItsOwn, GivesTheReferenceValueAndLeavesTheBoardAsItWas) {
    ReportRecorder recorder;
    auto fast = Loaded();
    auto reference = Loaded();
    const bool byCaller = GetParam().searchingSetByCaller;
    const int16_t breadth = 4;
    int compared = 0;
    fast->ForEachPlacedNode([&](Node &node) {
        if (node.owner != O_NONE)
            return;
        Node *same = reference->NodeAt(node.type, node.x, node.y);
        if (byCaller) {
            fast->searching = 1;
            fast->searchPersonality = fast->personality;
        }
        const std::string before = Owners(*fast);
        SetRandomState(12345);
        const int32_t value = fast->AutoWeight(&node, 2, breadth);
        const uint32_t drawsAfter = RandomStateForTests();

        reference->searching = 1;
        reference->searchPersonality = reference->personality;
        SetRandomState(12345);
        const int32_t expected = reference::AutoWeight(*reference, same, 2, breadth);
        const uint32_t referenceDrawsAfter = RandomStateForTests();
        reference->searching = 0;
        reference->searchPersonality = nullptr;

        EXPECT_EQ(value, expected) << Name(&node);
        EXPECT_EQ(drawsAfter, referenceDrawsAfter) << Name(&node);
        EXPECT_EQ(Owners(*fast), before) << Name(&node);
        EXPECT_EQ(Snapshot(*fast), Snapshot(*reference)) << Name(&node);
        EXPECT_EQ(fast->searching, byCaller ? 1 : 0);
        EXPECT_EQ(fast->searchPersonality, byCaller ? fast->personality : nullptr);
        fast->searching = 0;
        fast->searchPersonality = nullptr;
        ++compared;
    });
    EXPECT_GT(compared, 80);
    EXPECT_TRUE(recorder.reports.empty());
    // What the search looked at is still usable by the next one.
    EXPECT_NE(fast->AutoMove(0), nullptr);
    EXPECT_EQ(fast->searching, 0);
}

INSTANTIATE_TEST_SUITE_P(SearchRooms, AutoWeightOnItsOwn,
                         ::testing::Values(LookAheadCase{"plain", false},
                                           LookAheadCase{"searchingSetByCaller", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The scope closes on every way out of its block, an inner scope leaves the outer one open,
// and a search after a thrown one is the same as on a board that never threw.
TEST(SearchScopeTest, ClosesOnAThrowAndOnlyTheOutermostCloses) {
    auto b = Loaded();
    auto untouched = Loaded();
    try {
        SearchScope outer(*b, b->personality);
        EXPECT_EQ(b->searching, 1);
        EXPECT_EQ(b->searchPersonality, b->personality);
        {
            SearchScope inner(*b, &b->vertPersonality);
            EXPECT_EQ(b->searchPersonality, b->personality); // the open scope's
        }
        EXPECT_EQ(b->searching, 1);
        throw std::runtime_error("early way out");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(b->searching, 0);
    EXPECT_EQ(b->searchPersonality, nullptr);
    EXPECT_EQ(b->workCandidates, nullptr);

    SetRandomState(99);
    Node *chosen = b->AutoMove(0);
    SetRandomState(99);
    Node *expected = untouched->AutoMove(0);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(Name(chosen), Name(expected));
    EXPECT_EQ(Snapshot(*b), Snapshot(*untouched));
}

// The link table's walks are the neighbour sets' walks: for every placed node and owner, the
// scan read backwards over that owner's walk gives the nodes AdjNodes walks, in its order;
// each link knows where it stands in the linked node's scan; owners are read from the nodes.
TEST(LinkTableTest, EveryWalkIsTheLatticeNeighbourOrder) {
    for (int16_t width : {6, 7}) {
        auto b = std::make_unique<Board>(width);
        // Some owners, so that the owned links differ from the free ones.
        b->MakeMove(Major(*b, 2, 2), 1);
        b->MakeMove(Minor(*b, 2, 2), 1);
        b->MakeMove(Major(*b, 3, 2), 1);
        std::vector<Node *> placed;
        b->ForEachPlacedNode([&](Node &n) { placed.push_back(&n); });
        auto table = std::make_unique<LinkTable>();
        table->Record(placed.data(), static_cast<int>(placed.size()));
        for (Node *node : placed) {
            const LinkTable::Scan *scan = table->ScanOf(node);
            ASSERT_NE(scan, nullptr);
            EXPECT_EQ(table->NodeOf(NodeIndex(node)), node);
            const std::vector<SetOfNodes *> walks[3] = {
                {&node->vertLinks, &node->horzLinks, &node->crossLinks},
                {&node->vertLinks, &node->crossLinks},
                {&node->horzLinks, &node->crossLinks}};
            for (int16_t owner : {O_NONE, O_VERT, O_HORZ}) {
                std::vector<std::string> expected;
                for (SetOfNodes *set : walks[owner])
                    for (const std::string &name : Names(*set))
                        expected.push_back(name);
                std::vector<std::string> walked;
                for (int k = scan->count - 1; k >= 0; --k)
                    if (scan->walkBits[owner] >> k & 1u)
                        walked.push_back(Name(table->NodeOf(scan->index[k])));
                EXPECT_EQ(walked, expected) << width << " " << Name(node) << " owner " << owner;

                unsigned owned = 0;
                for (int k = 0; k < scan->count; ++k)
                    owned |= (table->NodeOf(scan->index[k])->owner == owner ? 1u : 0u) << k;
                EXPECT_EQ(table->OwnedLinks(node, *scan, owner), owned);
            }
            for (int k = 0; k < scan->count; ++k) {
                const LinkTable::Scan *there = table->ScanOf(table->NodeOf(scan->index[k]));
                EXPECT_EQ(there->index[scan->back[k]], NodeIndex(node));
            }
        }
        Node unplaced;
        EXPECT_EQ(table->ScanOf(&unplaced), nullptr);
    }
}

// Position gains: the same claims in another order give the same key (and the other side
// another); the gains kept at a position are found again; a new search forgets them.
TEST(PositionGainsTest, KeysFindingAndForgetting) {
    auto gains = std::make_unique<PositionGains>();
    gains->Start();
    uint32_t count = 0;

    gains->Claimed(17);
    gains->Claimed(402);
    const uint64_t key = gains->Key(O_HORZ);
    EXPECT_NE(key, 0u);
    EXPECT_NE(gains->Key(O_VERT), key);
    gains->Undone();
    gains->Undone();
    gains->Claimed(402);
    gains->Claimed(17);
    EXPECT_EQ(gains->Key(O_HORZ), key);
    gains->Claimed(5);
    EXPECT_NE(gains->Key(O_HORZ), key);
    gains->Undone();

    EXPECT_EQ(gains->Find(key, count), nullptr);
    ASSERT_TRUE(gains->HasRoom());
    gains->Begin();
    gains->Add({-40, 3, 1, 0});
    gains->Add({7, 9, 0, 1});
    gains->End(key);
    const PositionGains::Gain *found = gains->Find(key, count);
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(found[0].gain, -40);
    EXPECT_EQ(found[0].node, 3);
    EXPECT_EQ(found[0].moveWins, 1);
    EXPECT_EQ(found[1].gain, 7);
    EXPECT_EQ(found[1].opponentWins, 1);

    gains->Start();
    EXPECT_EQ(gains->Find(key, count), nullptr);
    // Too many claims to tell a position apart: no key.
    for (int i = 0; i < 7; ++i)
        gains->Claimed(i);
    EXPECT_EQ(gains->Key(O_HORZ), 0u);
}

} // namespace
