// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/set_of_nodes.h"

#include <algorithm>
#include <new>

#include "engine/board.h"
#include "engine/report.h"

namespace {

// Released entries are kept for reuse, one list per thread, so that the search's many short
// sets do not go to the heap for every entry. The list never holds more entries than were
// once in use at the same time.
struct EntryPool {
    NodeEntry *spare = nullptr;
    bool closed = false;
    ~EntryPool() {
        while (spare) {
            NodeEntry *next = spare->next;
            delete spare;
            spare = next;
        }
        closed = true;
    }
};
thread_local EntryPool pool;

NodeEntry *NewEntry(Node *node, int32_t weight) {
    if (NodeEntry *entry = pool.spare) {
        pool.spare = entry->next;
        *entry = {node, weight, nullptr};
        return entry;
    }
    return new (std::nothrow) NodeEntry{node, weight, nullptr};
}

void ReleaseEntry(NodeEntry *entry) {
    if (pool.closed) { // the thread is ending
        delete entry;
        return;
    }
    entry->next = pool.spare;
    pool.spare = entry;
}

} // namespace

SetOfNodes::~SetOfNodes() {
    Clear();
}

void SetOfNodes::Clear() {
    ReleaseEntries(DetachEntries());
}

void SetOfNodes::ReleaseEntries(NodeEntry *entries) {
    while (entries) {
        NodeEntry *next = entries->next;
        ReleaseEntry(entries);
        entries = next;
    }
}

int16_t SetOfNodes::Add(Node *node, int32_t weight) {
    if (!node)
        return 0;
    NodeEntry *entry = NewEntry(node, weight);
    if (!entry) {
        ReportMessage("SetOfNodes.Add()", "Not Enough Memory", M_ERROR);
        return 0;
    }
    if (!head) {
        head = entry;
    } else if (!sorted || head->weight <= weight) {
        entry->next = head;
        head = entry;
    } else {
        NodeEntry *before = head;
        while (before->next && before->next->weight > weight)
            before = before->next;
        entry->next = before->next;
        before->next = entry;
    }
    ++count;
    return 1;
}

template <class Match> void SetOfNodes::RemoveWhere(Match match) {
    NodeEntry **link = &head;
    while (*link) {
        NodeEntry *entry = *link;
        if (match(entry->node)) {
            *link = entry->next;
            if (cursor == entry)
                cursor = nullptr;
            ReleaseEntry(entry);
            --count;
        } else {
            link = &entry->next;
        }
    }
}

void SetOfNodes::Remove(Node *node) {
    RemoveWhere([node](const Node *n) { return n == node; });
}

int16_t SetOfNodes::AddUnique(Node *node, int32_t weight) {
    Remove(node);
    return Add(node, weight);
}

Node *SetOfNodes::First() {
    cursor = head;
    return cursor ? cursor->node : nullptr;
}

Node *SetOfNodes::Next() {
    if (!cursor)
        return nullptr;
    cursor = cursor->next;
    return cursor ? cursor->node : nullptr;
}

// Each AddUnique takes out the node's entry and puts the new one before the first entry
// that is not heavier, so the new entries end up heaviest first, the one added later first
// among equal weights, and each before the old entries of its weight; a node added twice
// keeps only its later entry.
void SetOfNodes::AddUniqueAll(const std::vector<Weighed> &added) {
    if (!sorted) {
        for (const Weighed &a : added)
            AddUnique(a.node, a.weight);
        return;
    }
    int32_t last[NODE_COUNT];
    std::fill(std::begin(last), std::end(last), -1);
    for (std::size_t i = 0; i < added.size(); ++i)
        last[NodeIndex(added[i].node)] = static_cast<int32_t>(i);

    // 1. Take out the old entries of the added nodes.
    RemoveWhere([&last](const Node *n) { return last[NodeIndex(n)] >= 0; });

    // 2. Order the new entries as they would stand.
    std::vector<int32_t> order;
    order.reserve(added.size());
    for (std::size_t i = 0; i < added.size(); ++i)
        if (last[NodeIndex(added[i].node)] == static_cast<int32_t>(i))
            order.push_back(static_cast<int32_t>(i));
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return added[a].weight != added[b].weight ? added[a].weight > added[b].weight : a > b;
    });

    // 3. Merge them in, each before the first old entry that is not heavier.
    NodeEntry **link = &head;
    for (int32_t i : order) {
        while (*link && (*link)->weight > added[i].weight)
            link = &(*link)->next;
        NodeEntry *entry = NewEntry(added[i].node, added[i].weight);
        if (!entry) {
            ReportMessage("SetOfNodes.Add()", "Not Enough Memory", M_ERROR);
            continue;
        }
        entry->next = *link;
        *link = entry;
        link = &entry->next;
        ++count;
    }
}
