// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/board.h"
#include "engine/set_of_nodes.h"

namespace {

// Each index gives a different address inside one static buffer, so pointer equality stands in for
// node identity; indexes must stay below 16.
Node *N(int i) {
    // Distinct fake node addresses; a set never dereferences its nodes.
    static char storage[16];
    return reinterpret_cast<Node *>(&storage[i]);
}

// Goes through the set's own cursor, First and then Next until null, so each ordering test also
// checks the cursor.
std::vector<Node *> Walk(SetOfNodes &set) {
    std::vector<Node *> nodes;
    for (Node *n = set.First(); n; n = set.Next())
        nodes.push_back(n);
    return nodes;
}

// Reads the entry list straight from head and leaves the cursor where it was.
std::vector<int32_t> Weights(const SetOfNodes &set) {
    std::vector<int32_t> weights;
    for (NodeEntry *e = set.head; e; e = e->next)
        weights.push_back(e->weight);
    return weights;
}

} // namespace

// Traced: weights 5, 7, 5, none, 9, none come out as 9, 7, then the newer 5 (N(3)) ahead of the
// older one, then both unweighted entries last, newest first.
TEST(SetOfNodes, SortedSetIsHeaviestFirstNewestFirstAmongEquals) {
    SetOfNodes set(1);
    set.Add(N(1), 5);
    set.Add(N(2), 7);
    set.Add(N(3), 5);
    set.Add(N(4), NO_WEIGHT);
    set.Add(N(5), 9);
    set.Add(N(6), NO_WEIGHT);
    EXPECT_EQ(Walk(set), (std::vector<Node *>{N(5), N(2), N(3), N(1), N(6), N(4)}));
    EXPECT_EQ(Weights(set), (std::vector<int32_t>{9, 7, 5, 5, NO_WEIGHT, NO_WEIGHT}));
    EXPECT_EQ(set.count, 6);
}

// With no sort flag, Add puts each node at the front; AddUnique finds N(1), returns 1, moves it to
// the front and keeps the count at 3.
TEST(SetOfNodes, UnsortedSetIsNewestFirstAndAddUniqueMovesToFront) {
    SetOfNodes set;
    set.Add(N(1), NO_WEIGHT);
    set.Add(N(2), NO_WEIGHT);
    set.Add(N(3), NO_WEIGHT);
    EXPECT_EQ(Walk(set), (std::vector<Node *>{N(3), N(2), N(1)}));
    EXPECT_EQ(set.AddUnique(N(1), NO_WEIGHT), 1);
    EXPECT_EQ(Walk(set), (std::vector<Node *>{N(1), N(3), N(2)}));
    EXPECT_EQ(set.count, 3);
}

// N(1) drops from 10 to 3, so it moves between the 5 and the 1 instead of staying first.
TEST(SetOfNodes, AddUniqueInSortedSetReplacesTheEntryByItsNewWeight) {
    SetOfNodes set(1);
    set.Add(N(1), 10);
    set.Add(N(2), 5);
    set.Add(N(3), 1);
    set.AddUnique(N(1), 3);
    EXPECT_EQ(Walk(set), (std::vector<Node *>{N(2), N(1), N(3)}));
    EXPECT_EQ(set.count, 3);
}

TEST(SetOfNodes, AddWithoutNodeAndRemoveOfRepeatedEntries) {
    SetOfNodes set;
    // A null node is refused with 0 and leaves the count at 0.
    EXPECT_EQ(set.Add(nullptr, 1), 0);
    EXPECT_EQ(set.count, 0);
    set.Add(N(9), 0);
    set.Add(N(1), 0);
    set.Add(N(1), 0);
    // Both copies of N(1) go, which takes the count from 3 to 1.
    set.Remove(N(1));
    EXPECT_EQ(Walk(set), (std::vector<Node *>{N(9)}));
    EXPECT_EQ(set.count, 1);
    set.Remove(N(7)); // absent: nothing changes
    EXPECT_EQ(set.count, 1);
}

TEST(SetOfNodes, CursorAtTheEnds) {
    SetOfNodes set;
    EXPECT_EQ(set.Next(), nullptr);
    EXPECT_EQ(set.First(), nullptr);
    set.Add(N(1), 0);
    EXPECT_EQ(set.First(), N(1));
    EXPECT_EQ(set.Next(), nullptr);
    EXPECT_EQ(set.Next(), nullptr);
}

// Adding many weighed nodes at once gives the same entries in the same order as adding
// them one by one with AddUnique: ties, nodes already present, a node added twice.
TEST(SetOfNodes, AddUniqueAllMatchesAddUniqueOneByOne) {
    auto board = std::make_unique<Board>(6);
    std::mt19937 rng(5);
    for (int round = 0; round < 200; ++round) {
        SetOfNodes one(1), all(1);
        std::vector<SetOfNodes::Weighed> added;
        for (int i = 0; i < 12; ++i) {
            // Only the 4 by 4 corner of majors is drawn from, so the twelve picks repeat often,
            // and weights from -2 to 2 give many ties.
            Node *n = &board->majors[rng() % 4][rng() % 4];
            const int32_t w = std::uniform_int_distribution<int32_t>(-2, 2)(rng);
            if (i < 6) { // already in the set
                one.AddUnique(n, w);
                all.AddUnique(n, w);
            } else {
                one.AddUnique(n, w);
                // These six reach the second set only through one AddUniqueAll call, which must
                // also handle a node repeated inside the batch.
                added.push_back({n, w});
            }
        }
        all.AddUniqueAll(added);
        ASSERT_EQ(Walk(all), Walk(one)) << "round " << round;
        ASSERT_EQ(Weights(all), Weights(one)) << "round " << round;
        ASSERT_EQ(all.count, one.count);
    }
}
