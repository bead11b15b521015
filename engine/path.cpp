#include "engine/board.h"

int16_t Path::AddMember(Node *node) {
    if (!node)
        return 0;
    if (!members.AddUnique(node, NO_WEIGHT))
        return 0;
    weightValid = 0;
    return 1;
}

void Path::RemoveMember(Node *node) {
    members.Remove(node);
    weightValid = 0;
}
