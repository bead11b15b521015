#include "engine/set_of_nodes.h"

#include <new>

#include "engine/report.h"

SetOfNodes::~SetOfNodes() { Clear(); }

void SetOfNodes::Clear() {
    while (head) {
        NodeEntry *next = head->next;
        delete head;
        head = next;
    }
    cursor = nullptr;
    count = 0;
}

int16_t SetOfNodes::Add(Node *node, int32_t weight) {
    if (!node)
        return 0;
    NodeEntry *entry = new (std::nothrow) NodeEntry{node, weight, nullptr};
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

void SetOfNodes::Remove(Node *node) {
    NodeEntry **link = &head;
    while (*link) {
        NodeEntry *entry = *link;
        if (entry->node == node) {
            *link = entry->next;
            if (cursor == entry)
                cursor = nullptr;
            delete entry;
            --count;
        } else {
            link = &entry->next;
        }
    }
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
