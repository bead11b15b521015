// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "board_helpers.h"
#include "report_recorder.h"

namespace {

// Weight of the path that a list of Horizontal claims forms, default personality.
struct Shape {
    const char *what;
    std::vector<std::pair<int16_t, std::pair<int, int>>> nodes; // type, (x, y)
    int32_t weight;
    // Expected anchored and winner flags of the path that holds the last claimed node.
    int16_t anchored, winner;
};

} // namespace

TEST(PathWeight, DefaultPersonalityWorkedExamples) {
    // Default factors give m(m+3)/2 for m members, plus s(s+1)/2 for a major span s, plus 1 each
    // for anchored and winner. For example, crossing is 27 + 21 + 1 = 49, and goal line and one in
    // is 5 + 3 = 8.
    const Shape shapes[] = {
        {"major at x 2", {{T_MAJOR, {2, 2}}}, 3, 0, 0},
        {"major at x 0", {{T_MAJOR, {0, 3}}}, 4, 1, 0},
        {"major at x 5", {{T_MAJOR, {5, 3}}}, 4, 1, 0},
        {"minor alone", {{T_MINOR, {2, 2}}}, 4, 1, 0},
        {"crossing",
         {{T_MAJOR, {0, 2}},
          {T_MAJOR, {1, 2}},
          {T_MAJOR, {2, 2}},
          {T_MAJOR, {3, 2}},
          {T_MAJOR, {4, 2}},
          {T_MAJOR, {5, 2}}},
         49, 0, 1},
        {"goal line and one in", {{T_MAJOR, {0, 2}}, {T_MAJOR, {1, 2}}}, 2 * 5 / 2 + 3, 0, 0},
    };
    // Each shape gets a fresh board. The weight is read from the last claimed node's path, which
    // holds the whole shape once its nodes have joined.
    for (const Shape &s : shapes) {
        auto b = std::make_unique<Board>(6);
        Node *last = nullptr;
        for (auto &[type, xy] : s.nodes) {
            last = b->NodeAt(type, xy.first, xy.second);
            Claim(*b, O_HORZ, last);
        }
        EXPECT_EQ(last->path->weight, s.weight) << s.what;
        EXPECT_EQ(last->path->anchored, s.anchored) << s.what;
        EXPECT_EQ(last->path->winner, s.winner) << s.what;
        EXPECT_EQ(last->path->weightValid, 1) << s.what;
    }
}

TEST(PathWeight, SpanCoordinateFollowsTheOwner) {
    auto b = std::make_unique<Board>(6);
    // A vertical column of majors at x 3 spans in y for Vertical.
    for (int y = 1; y <= 3; ++y)
        Claim(*b, O_VERT, Major(*b, 3, y));
    // Vertical measures its span in y, so this column gives majorMin 1 and majorMax 3 even though
    // every x is 3.
    Path *p = Major(*b, 3, 1)->path;
    EXPECT_EQ(p->majorMin, 1);
    EXPECT_EQ(p->majorMax, 3);
    EXPECT_EQ(p->majorSpan, 3);
    EXPECT_EQ(p->minorSpan, 0);
}

TEST(PathWeight, CachedWeightIgnoresLaterPersonalityChanges) {
    auto b = std::make_unique<Board>(6);
    Claim(*b, O_HORZ, Major(*b, 2, 2));
    Path *p = Major(*b, 2, 2)->path;
    b->SetTurn(O_HORZ);
    b->horzPersonality.PathMemberCount = 1000;
    // Claiming already cached 3, so raising PathMemberCount changes nothing until weightValid is
    // cleared. After that, 1000 + 1000 for the member and 1 for the span give 2001.
    EXPECT_EQ(b->ComputePathWeight(p), 3);
    p->weightValid = 0;
    EXPECT_EQ(b->ComputePathWeight(p), 1000 + 1000 + 1);
}

TEST(PathWeight, LargeFactorsWrapModulo2To32) {
    auto b = std::make_unique<Board>(6);
    b->horzPersonality.PathMemberCount = INT32_MAX;
    b->horzPersonality.PathMajorSpan = INT32_MIN;
    b->horzPersonality.PathIsAnchored = INT32_MAX;
    Claim(*b, O_HORZ, Major(*b, 0, 0));
    // m(m+3)/2 x PMC + 1 x PMS + anchored, all modulo 2^32.
    const uint32_t expected = 2u * uint32_t(INT32_MAX) + uint32_t(INT32_MIN) + uint32_t(INT32_MAX);
    EXPECT_EQ(Major(*b, 0, 0)->path->weight, static_cast<int32_t>(expected));
}

TEST(PathWeight, EmptyPathIsReportedAndStaysInvalid) {
    ReportRecorder recorder;
    auto b = std::make_unique<Board>(6);
    Path empty;
    // An empty path weighs 0, leaves weightValid at 0 so the next call checks it again, and raises
    // exactly one warning.
    EXPECT_EQ(b->ComputePathWeight(&empty), 0);
    EXPECT_EQ(empty.weightValid, 0);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].where, "Board::ComputeWeight");
    EXPECT_EQ(recorder.reports[0].text, "Path Has No Members!");
    EXPECT_EQ(recorder.reports[0].severity, M_WARNING);
}

TEST(PathWeightDeathTest, MemberWithoutOwnerIsCritical) {
    auto b = std::make_unique<Board>(6);
    Path p;
    // This member was never claimed, so its owner is neither side, and weighing it is critical.
    p.AddMember(Major(*b, 1, 1));
    EXPECT_DEATH(
        {
            SetMessageBoxFunction([](const std::string &caption, const std::string &text) {
                fprintf(stderr, "%s|%s", caption.c_str(), text.c_str());
            });
            b->ComputePathWeight(&p);
        },
        "Program Aborting Board::ComputePathWeight\\(\\)\\|Whose Turn is it\\?\\?\\?");
}
