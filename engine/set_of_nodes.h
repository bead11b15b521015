// SPDX-License-Identifier: GPL-3.0-or-later
// A singly linked list of node references with a 32-bit weight each, kept newest first
// (unsorted) or heaviest first (sorted, newest first among equal weights). Its iteration
// orders decide the computer player's tie-breaks; it owns its entries, never the nodes.
#pragma once
#include <cstdint>
#include <vector>

struct Node;

constexpr int32_t NO_WEIGHT = INT32_MIN;

struct NodeEntry {
    Node *node;
    int32_t weight;
    NodeEntry *next;
};

class SetOfNodes {
  public:
    NodeEntry *head = nullptr;
    NodeEntry *cursor = nullptr;
    int16_t count = 0;
    int16_t sorted = 0;

    SetOfNodes() = default;
    explicit SetOfNodes(int sortedFlag) : sorted(sortedFlag ? 1 : 0) {}
    ~SetOfNodes();
    SetOfNodes(const SetOfNodes &) = delete;
    SetOfNodes &operator=(const SetOfNodes &) = delete;

    int16_t Add(Node *node, int32_t weight);
    void Remove(Node *node);
    int16_t AddUnique(Node *node, int32_t weight);
    Node *First();
    Node *Next();

    // Moves every entry of another set to the front of this one, one at a time, as adding
    // them in the other set's order would (so they come out reversed), showing each node to
    // visit as it moves; the other set is left empty. For unsorted sets of distinct nodes.
    template <class Visit> void TakeReversed(SetOfNodes &other, Visit visit) {
        while (NodeEntry *entry = other.head) {
            other.head = entry->next;
            entry->next = head;
            head = entry;
            visit(entry->node);
        }
        count = static_cast<int16_t>(count + other.count);
        other.count = 0;
        other.cursor = nullptr;
    }

    // The same as AddUnique of every (node, weight) in that order, in one pass over the set
    // instead of one per node. The nodes must be placed on a board.
    struct Weighed {
        Node *node;
        int32_t weight;
    };
    void AddUniqueAll(const std::vector<Weighed> &added);

    // Releases every entry; used when a board is sized again.
    void Clear();

    // Hands over every entry, leaving the set empty, so that another unsorted set can take
    // them over with PushEntry instead of getting new ones; what is left over goes back with
    // ReleaseEntries.
    NodeEntry *DetachEntries() {
        NodeEntry *entries = head;
        head = nullptr;
        cursor = nullptr;
        count = 0;
        return entries;
    }
    // Puts a handed-over entry in front, holding the node: what Add does in an unsorted set.
    void PushEntry(NodeEntry *entry, Node *node) {
        entry->node = node;
        entry->weight = NO_WEIGHT;
        entry->next = head;
        head = entry;
        ++count;
    }
    static void ReleaseEntries(NodeEntry *entries);

  private:
    // Unlinks and releases every entry whose node matches.
    template <class Match> void RemoveWhere(Match match);
};
