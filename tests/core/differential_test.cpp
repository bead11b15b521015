// SPDX-License-Identifier: GPL-3.0-or-later
// The fast model against the straightforward one (reference_model.h): two boards play the
// same random games, one through the model's operations and one through the reference,
// and after every step their whole visible state must agree: owners, paths with their
// member orders, cached weights and spans, DeltaFree and both candidate lists in order
// with their weights, the game fields, the reports, the random generator's state and every
// returned value. Personalities range over each factor's whole range, extreme and negative
// values included. ZARVIK_DIFFERENTIAL_GAMES sets the number of games and
// ZARVIK_DIFFERENTIAL_SEED the seed they are drawn from (see bench/README.md).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "board_helpers.h"
#include "player/random.h"
#include "player/search_interrupt.h"
#include "reference_model.h"
#include "report_recorder.h"

namespace {

int EnvironmentNumber(const char *name, int fallback) {
    const char *value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

int32_t Pick(std::mt19937 &rng, int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(rng);
}

// A weighting factor: small, moderate, an edge of the arithmetic, or anything at all.
int32_t AnyFactor(std::mt19937 &rng) {
    static const int32_t edges[] = {
        INT32_MIN, INT32_MIN + 1, INT32_MAX, 1 << 30, -(1 << 30), 65535, 65536, 32767,
        32768,     -32768,        -1,        0,       1,          99,    100};
    switch (Pick(rng, 0, 3)) {
    case 0:
        return Pick(rng, -10, 50);
    case 1:
        return Pick(rng, -1000, 1000);
    case 2:
        return edges[Pick(rng, 0, std::size(edges) - 1)];
    default:
        return static_cast<int32_t>(rng());
    }
}

// Every weighting factor over its whole range; the look-ahead bounded so that the reference
// search stays quick, with its extreme values (which switch the look-ahead off or shrink
// it) at a shallow depth.
Personality RandomPersonality(std::mt19937 &rng) {
    Personality p;
    for (int32_t *factor :
         {&p.NodeMajor, &p.NodeMinor, &p.NodeRandom, &p.PathMajorSpan, &p.PathMinorSpan,
          &p.PathIsAnchored, &p.PathIsWinner, &p.PathMemberCount, &p.BoardPathCount,
          &p.GamePredictability, &p.GameTreeValueFade})
        *factor = AnyFactor(rng);
    if (Pick(rng, 0, 3) == 0)
        p.PathIsWinner = Pick(rng, 95, 105); // around the immediate win threshold
    if (Pick(rng, 0, 5) == 0) {
        p.GameTreeMaxBreadth = AnyFactor(rng);
        p.GameTreeBreadthTrim = AnyFactor(rng);
        p.GameTreeMaxDepth = Pick(rng, -1, 2);
    } else {
        p.GameTreeMaxBreadth = Pick(rng, -2, 7);
        p.GameTreeBreadthTrim = Pick(rng, -30, 110);
        p.GameTreeMaxDepth = Pick(rng, -1, 4);
    }
    return p;
}

std::string Entries(const SetOfNodes *set) {
    if (!set)
        return "none";
    std::string text;
    for (NodeEntry *e = set->head; e; e = e->next)
        text +=
            Name(e->node) + (e->weight == NO_WEIGHT ? "" : ":" + std::to_string(e->weight)) + ",";
    return text + " count " + std::to_string(set->count);
}

std::string PathFields(const Path *p) {
    return "weight " + std::to_string(p->weight) + " valid " + std::to_string(p->weightValid) +
           " anchored " + std::to_string(p->anchored) + " winner " + std::to_string(p->winner) +
           " major " + std::to_string(p->majorMin) + ".." + std::to_string(p->majorMax) + "/" +
           std::to_string(p->majorSpan) + " minor " + std::to_string(p->minorMin) + ".." +
           std::to_string(p->minorMax) + "/" + std::to_string(p->minorSpan) + " members " +
           Entries(&p->members);
}

// Everything of a board that anyone can see, one line per item.
std::vector<std::string> Describe(Board &b) {
    std::vector<std::string> lines = {
        "turn " + std::to_string(b.turn) + " moveCount " + std::to_string(b.moveCount) +
            " gameOver " + std::to_string(b.gameOver) + " winningNode " + Name(b.winningNode),
        "last " + Name(b.lastHorzMove) + " / " + Name(b.lastVertMove) + " wins " +
            std::to_string(b.moveWins) + "/" + std::to_string(b.opponentWins) + " flags " +
            std::to_string(b.searching) + std::to_string(b.interrupted) +
            std::to_string(b.replaying) + std::to_string(b.loading),
        "DeltaFree " + Entries(b.DeltaFree),
        "horzCandidates " + Entries(b.horzCandidates),
        "vertCandidates " + Entries(b.vertCandidates),
    };
    for (int x = 0; x < b.width; ++x)
        for (int y = 0; y < b.width; ++y)
            for (Node *n : {Major(b, x, y), Minor(b, x, y)}) {
                if (!n)
                    continue;
                std::string line = Name(n) + " owner " + std::to_string(n->owner);
                if (n->path) {
                    line += " path of " + Name(n->path->members.head->node);
                    if (n->path->members.head->node == n)
                        line += ": " + PathFields(n->path);
                }
                lines.push_back(line);
            }
    return lines;
}

// Presses the right button at a chosen stop test and lets a fake clock run a second every
// few looks, the same for both boards.
struct ScriptedStops {
    int pressAt = -1;
    int secondsEvery = 0;
    int polls = 0;
    int ticks = 0;
    RightButtonPoll oldPoll;
    CalendarClock oldClock;

    ScriptedStops() {
        oldPoll = SetRightButtonPoll([this] { return ++polls == pressAt; });
        oldClock = SetCalendarClock(
            [this] { return secondsEvery > 0 ? 1000 + ++ticks / secondsEvery : 1000; });
    }
    ~ScriptedStops() {
        SetRightButtonPoll(oldPoll);
        SetCalendarClock(oldClock);
    }
    void Restart() {
        polls = 0;
        ticks = 0;
    }
};

class Twins {
  public:
    Twins(int16_t width, const Personality &horz, const Personality &vert, int16_t first)
        : fast_(std::make_unique<Board>(width)), slow_(std::make_unique<Board>(width)) {
        for (Board *b : {fast_.get(), slow_.get()}) {
            b->horzPersonality = horz;
            b->vertPersonality = vert;
            b->SetTurn(first);
        }
    }

    Board &fast() { return *fast_; }

    // Runs one step on both boards from the same generator state and stop script, and
    // checks that both give the same result, draws, reports and state.
    template <class Fast, class Slow> void Step(const std::string &what, Fast onFast, Slow onSlow) {
        const uint32_t state = RandomStateForTests();
        stops_.Restart();
        const std::size_t before = recorder_.reports.size();
        const std::string fastResult = onFast(*fast_);
        const uint32_t fastState = RandomStateForTests();
        const std::vector<RecordedReport> fastReports(recorder_.reports.begin() + before,
                                                      recorder_.reports.end());
        SetRandomState(state);
        stops_.Restart();
        const std::size_t middle = recorder_.reports.size();
        const std::string slowResult = onSlow(*slow_);
        ASSERT_EQ(fastResult, slowResult) << what;
        ASSERT_EQ(fastState, RandomStateForTests()) << what << ": different random draws";
        ASSERT_EQ(fastReports.size(), recorder_.reports.size() - middle) << what;
        for (std::size_t i = 0; i < fastReports.size(); ++i)
            ASSERT_EQ(fastReports[i].text, recorder_.reports[middle + i].text) << what;
        const auto fastLines = Describe(*fast_);
        const auto slowLines = Describe(*slow_);
        ASSERT_EQ(fastLines.size(), slowLines.size()) << what;
        for (std::size_t i = 0; i < fastLines.size(); ++i)
            ASSERT_EQ(fastLines[i], slowLines[i]) << what << ": first difference";
    }

    // The slow board's node at the fast board's node's place.
    Node *Twin(Node *n) { return n ? slow_->NodeAt(n->type, n->x, n->y) : nullptr; }

    ScriptedStops &stops() { return stops_; }

  private:
    std::unique_ptr<Board> fast_;
    std::unique_ptr<Board> slow_;
    ReportRecorder recorder_;
    ScriptedStops stops_;
};

std::vector<Node *> NodesOwnedBy(Board &b, bool owned) {
    std::vector<Node *> found;
    for (int x = 0; x < b.width; ++x)
        for (int y = 0; y < b.width; ++y)
            for (Node *n : {Major(b, x, y), Minor(b, x, y)})
                if (n && (n->owner != O_NONE) == owned)
                    found.push_back(n);
    return found;
}

void PlayRandomGame(std::mt19937 &rng) {
    const auto width = static_cast<int16_t>(Pick(rng, MIN_WIDTH, MAX_WIDTH));
    const Personality horz = RandomPersonality(rng);
    Personality vert = RandomPersonality(rng);
    // Often both weigh paths alike, so that path weights follow from the paths' figures
    // whoever weighed them and the search may keep the gains it has weighed.
    if (Pick(rng, 0, 1) == 0)
        for (int32_t Personality::*factor :
             {&Personality::PathMajorSpan, &Personality::PathMinorSpan,
              &Personality::PathIsAnchored, &Personality::PathIsWinner,
              &Personality::PathMemberCount})
            vert.*factor = horz.*factor;
    Twins twins(width, horz, vert, Pick(rng, 0, 1) ? O_HORZ : O_VERT);
    const int steps = width <= 10 ? 120 : width <= 15 ? 60 : 40;
    SCOPED_TRACE("width " + std::to_string(width));

    auto pickNode = [&](bool owned) -> Node * {
        const auto nodes = NodesOwnedBy(twins.fast(), owned);
        return nodes.empty() ? nullptr : nodes[Pick(rng, 0, static_cast<int>(nodes.size()) - 1)];
    };
    auto move = [&](Node *n, int16_t record) {
        twins.Step(
            "MakeMove " + Name(n), [&](Board &b) { return std::to_string(b.MakeMove(n, record)); },
            [&](Board &b) {
                return std::to_string(reference::MakeMove(b, twins.Twin(n), record));
            });
    };

    for (int step = 0; step < steps && !::testing::Test::HasFatalFailure(); ++step) {
        const int op = Pick(rng, 0, 99);
        if (op < 45) {
            // A computer move, sometimes cut short by a press or the clock, then played.
            ScriptedStops &stops = twins.stops();
            stops.pressAt = Pick(rng, 0, 5) == 0 ? Pick(rng, 1, 40) : -1;
            stops.secondsEvery = Pick(rng, 0, 5) == 0 ? Pick(rng, 1, 20) : 0;
            const int32_t limit = stops.secondsEvery > 0 ? Pick(rng, 0, 3) : 0;
            Node *chosen = nullptr;
            twins.Step(
                "AutoMove",
                [&](Board &b) {
                    chosen = b.AutoMove(limit);
                    return Name(chosen);
                },
                [&](Board &b) { return Name(reference::AutoMove(b, limit)); });
            stops.pressAt = -1;
            stops.secondsEvery = 0;
            if (!chosen || chosen->owner != O_NONE)
                chosen = pickNode(false);
            if (chosen)
                move(chosen, 1);
        } else if (op < 60) {
            if (Node *n = pickNode(false))
                move(n, static_cast<int16_t>(Pick(rng, 0, 4) == 0 ? 0 : 1));
        } else if (op < 72) {
            Node *n = pickNode(true);
            twins.Step(
                "UndoMove " + Name(n), [&](Board &b) { return std::to_string(b.UndoMove(n)); },
                [&](Board &b) { return std::to_string(reference::UndoMove(b, twins.Twin(n))); });
        } else if (op < 80) {
            twins.Step(
                "HintMove", [&](Board &b) { return Name(b.HintMove()); },
                [&](Board &b) { return Name(reference::HintMove(b)); });
        } else if (op < 95) {
            if (Node *n = pickNode(false))
                twins.Step(
                    "ComputeNodeWeight " + Name(n),
                    [&](Board &b) { return std::to_string(b.ComputeNodeWeight(n)); },
                    [&](Board &b) {
                        return std::to_string(reference::ComputeNodeWeight(b, twins.Twin(n)));
                    });
        } else {
            twins.Step(
                "SwapTurns", [&](Board &b) { return std::to_string(b.SwapTurns()); },
                [&](Board &b) { return std::to_string(b.SwapTurns()); });
        }
        if (NodesOwnedBy(twins.fast(), false).empty())
            break;
    }
}

} // namespace

TEST(Differential, FastModelMatchesTheStraightforwardOneOnRandomGames) {
    std::mt19937 rng(
        static_cast<uint32_t>(EnvironmentNumber("ZARVIK_DIFFERENTIAL_SEED", 20261213)));
    const int games = EnvironmentNumber("ZARVIK_DIFFERENTIAL_GAMES", 40);
    for (int game = 0; game < games && !::testing::Test::HasFatalFailure(); ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        PlayRandomGame(rng);
    }
}

// Deep look-ahead for both sides, which weigh paths differently: a path the search forms
// again is weighed with the searching personality, so a gain weighed before may no longer
// hold, and every computer move must still match the straightforward search.
TEST(Differential, DeepSearchesWithDifferentPathWeightsMatch) {
    Personality horz;
    horz.GameTreeMaxBreadth = 6;
    horz.GameTreeMaxDepth = 4;
    horz.GameTreeBreadthTrim = 20;
    horz.GameTreeValueFade = 50;
    horz.NodeRandom = 50;
    Personality vert = horz;
    vert.PathMemberCount = 7;
    vert.PathMajorSpan = 3;
    vert.PathIsAnchored = 40;
    Twins twins(8, horz, vert, O_HORZ);
    for (int move = 0; move < 24 && !::testing::Test::HasFatalFailure(); ++move) {
        Node *chosen = nullptr;
        twins.Step(
            "AutoMove " + std::to_string(move),
            [&](Board &b) {
                chosen = b.AutoMove(0);
                return Name(chosen);
            },
            [&](Board &b) { return Name(reference::AutoMove(b, 0)); });
        if (!chosen)
            break;
        twins.Step(
            "MakeMove " + Name(chosen),
            [&](Board &b) { return std::to_string(b.MakeMove(chosen, 1)); },
            [&](Board &b) {
                return std::to_string(reference::MakeMove(b, twins.Twin(chosen), 1));
            });
    }
}
