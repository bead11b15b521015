// SPDX-License-Identifier: GPL-3.0-or-later
// Path records' members, and the reports of a member a path's figures cannot place.
#include "engine/path.h"

#include "engine/path_score.h"
#include "engine/report.h"

void ReportMemberWithoutSide() {
    ReportMessage("Board::ComputePathWeight()", "Whose Turn is it???", M_CRITICAL);
}

void ReportMemberOfNoType() {
    ReportMessage("Board::ComputePathWeight()", "Invalid Node Type", M_ERROR);
}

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
