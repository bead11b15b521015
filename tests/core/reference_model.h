// SPDX-License-Identifier: GPL-3.0-or-later
// The straightforward versions of the model's path, weighting and search operations, as
// they were before the fast ones replaced them: every path built member by member, every
// weight walked, every undo re-claiming the members one by one. Kept only as the
// reference that the differential test holds the fast model to. They work on a Board's
// public fields and use its turn and lattice operations.
#pragma once
#include "engine/board.h"

namespace reference {

void AdjNodes(Board &b, Node *node, SetOfNodes *target, int16_t mode);
Path *ResultingPath(Board &b, Node *node);
int16_t MakeMove(Board &b, Node *node, int16_t record);
int16_t UndoMove(Board &b, Node *node);
SetOfNodes *PathAdjFreeNodes(Board &b, Path *path);
int32_t ComputePathWeight(Board &b, Path *path);
int32_t ComputeNodeWeight(Board &b, Node *node);
Node *AutoMove(Board &b, int32_t limit);
int32_t AutoWeight(Board &b, Node *node, int16_t level, int16_t breadth);
Node *HintMove(Board &b);

} // namespace reference
