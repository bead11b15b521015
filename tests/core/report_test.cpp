// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "report_recorder.h"

// Each severity gets its own caption. Values outside the named ones, such as 4 and -2 here, get
// the critical caption, which also names the where-text.
TEST(ReportMessage, CaptionsBySeverity) {
    struct Case {
        int16_t severity;
        const char *caption;
    };
    const Case cases[] = {
        {M_INTERNAL, "Zarvik! Internal Message from Board::MakeMove()"},
        {M_MESSAGE, "Zarvik! Message"},
        {M_WARNING, "Zarvik! Warning"},
        {M_ERROR, "Zarvik! ERROR"},
        {M_CRITICAL, "Zarvik! Critical Error -- Program Aborting Board::MakeMove()"},
        {4, "Zarvik! Critical Error -- Program Aborting Board::MakeMove()"},
        {-2, "Zarvik! Critical Error -- Program Aborting Board::MakeMove()"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReportCaption("Board::MakeMove()", c.severity), c.caption) << c.severity;
}

TEST(ReportMessage, ShowsTheBoxAndReturnsZero) {
    ReportRecorder recorder;
    // Each of the two calls should record one report with its caption, text and where-text
    // unchanged, newline included, and return zero.
    EXPECT_EQ(ReportMessage("Board::SetTurn", "two\nlines", M_ERROR), 0);
    EXPECT_EQ(ReportMessage("Board::MakeMove()", "Null Node Pointer", M_INTERNAL), 0);
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[0].caption, "Zarvik! ERROR");
    EXPECT_EQ(recorder.reports[0].text, "two\nlines");
    EXPECT_EQ(recorder.reports[0].where, "Board::SetTurn");
    EXPECT_EQ(recorder.reports[1].caption, "Zarvik! Internal Message from Board::MakeMove()");
}

TEST(ReportMessage, LongWhereTextIsCutToTheCaptionBuffer) {
    const std::string where(500, 'w');
    const std::string caption = ReportCaption(where.c_str(), M_INTERNAL);
    // However long the where-text is, the caption stops at 199 characters, so 500 'w's keep only
    // the front of it.
    EXPECT_EQ(caption.size(), 199u);
    EXPECT_EQ(caption.rfind("Zarvik! Internal Message from www", 0), 0u);
}

TEST(ReportMessageDeathTest, CriticalSeveritiesAbortAfterTheBox) {
    for (int16_t severity : {M_CRITICAL, int16_t(4), int16_t(-2)}) {
        // The box function is set inside the block so that only the dying child prints to stderr.
        // The pattern escapes the brackets and the bar so they match literally, and it proves the
        // box was shown before the abort.
        EXPECT_DEATH(
            {
                SetMessageBoxFunction([](const std::string &caption, const std::string &text) {
                    fprintf(stderr, "BOX[%s|%s]", caption.c_str(), text.c_str());
                });
                ReportMessage("Board::Resize", "Not Enough Memory", severity);
            },
            "BOX\\[Zarvik! Critical Error -- Program Aborting Board::Resize\\|Not Enough Memory\\]");
    }
}
