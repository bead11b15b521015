// SPDX-License-Identifier: GPL-3.0-or-later
#include "match_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Formats one double with a printf format into a 64-byte buffer; snprintf truncates any longer
// text rather than writing past the buffer.
std::string Format(const char *format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// An infinite Elo, from a score of exactly 0 or 1, prints as +inf or -inf; finite values get a
// sign and one decimal, e.g. 35.24 gives "+35.2".
std::string EloText(double elo) {
    if (std::isinf(elo))
        return elo > 0 ? "+inf" : "-inf";
    return Format("%+.1f", elo == 0 ? 0.0 : elo); // never "-0.0"
}

// A share from 0 to 1 printed as a percentage with one decimal, e.g. 0.5234 gives "52.3%".
std::string Percent(double share) {
    return Format("%.1f%%", 100 * share);
}

// Wins first, then losses, e.g. 12 and 7 give "12-7"; used both for head-to-head cells and for row
// totals.
std::string Record(int wins, int losses) {
    return std::to_string(wins) + "-" + std::to_string(losses);
}

// Splits a participant's wins two ways, by side and by move order; Add counts each win once in
// each split, so both splits sum to the wins.
void WriteColours(const std::string &label, const std::string &name, const ParticipantTally &p,
                  std::ostream &out) {
    out << label << ' ' << name << " wins " << p.wins << " as H " << p.winsAsHorz << " as V "
        << p.winsAsVert << " moving first " << p.winsMovingFirst << " moving second "
        << p.winsMovingSecond << '\n';
}

// Decided() leaves out forfeits and undecided games, as firstMoverWins counts only wins on the
// board; the share and interval are skipped at zero because WilsonInterval needs games above 0.
// Example: 30 of 50 prints 60.0% with its Wilson bounds.
void WriteFirstMover(const MatchTally &tally, std::ostream &out) {
    out << "first mover wins " << tally.firstMoverWins << " of " << tally.Decided();
    if (tally.Decided() > 0) {
        const Interval i = WilsonInterval(tally.firstMoverWins, tally.Decided());
        out << ' ' << Percent(static_cast<double>(tally.firstMoverWins) / tally.Decided())
            << " 95% " << Percent(i.low) << " to " << Percent(i.high);
    }
    out << '\n';
}

// Forfeits, when there were any: how many, and who forfeited them.
void WriteForfeits(const std::vector<std::string> &names, const MatchTally &tally,
                   std::ostream &out) {
    if (tally.forfeits == 0)
        return;
    // The labels come from the number of names, so they read A and B in a match and 1 to n in a
    // tournament.
    const int n = static_cast<int>(names.size());
    out << "forfeits " << tally.forfeits;
    for (int i = 0; i < n; ++i)
        out << " by " << ParticipantLabel(i, n) << ' ' << tally.players[i].forfeits;
    out << " (no move it would make: a loss)\n";
}

// Why an Elo figure is infinite: a score of 1 or 0 has no finite Elo.
std::string InfiniteReason(double score, int units, const char *unitName) {
    // Text is returned only at a score of exactly 1 or 0, where ScoreToElo is infinite; e.g. a
    // score of 1 from 8 games appends " (no losses in 8 games)".
    if (score >= 1)
        return " (no losses in " + std::to_string(units) + ' ' + unitName + ")";
    if (score <= 0)
        return " (no wins in " + std::to_string(units) + ' ' + unitName + ")";
    return "";
}

void WriteEstimate(const std::string &label, const ScoreEstimate &e, int units,
                   const char *unitName, std::ostream &out) {
    // With no units the estimate would be the default 0.5 over 0 to 1, so one "none" line replaces
    // all three figures.
    if (units == 0) {
        out << "score " << label << " none from 0 " << unitName << '\n';
        return;
    }
    out << "score " << label << ' ' << Format("%.4f", e.score) << " 95% "
        << Format("%.4f", e.interval.low) << " to " << Format("%.4f", e.interval.high) << " from "
        << units << ' ' << unitName << '\n';
    // Each bound is converted to Elo on its own; ScoreToElo rises with the score, so the bounds
    // stay in order. Example: a score of 0.64 gives -400 log10(0.5625), about "+100.0".
    out << "elo " << label << ' ' << EloText(ScoreToElo(e.score)) << " 95% "
        << EloText(ScoreToElo(e.interval.low)) << " to " << EloText(ScoreToElo(e.interval.high))
        << InfiniteReason(e.score, units, unitName) << '\n';
    out << "los " << label << ' ' << Percent(e.los) << '\n';
}

// Statistics of a two-participant match: each side's wins by colour, undecided games, forfeits,
// first-mover share, then the score of A against B.
void WriteMatch(const std::vector<std::string> &names, const MatchTally &tally, std::ostream &out) {
    for (int i = 0; i < 2; ++i)
        WriteColours(ParticipantLabel(i, 2), names[i], tally.players[i], out);
    out << "undecided " << tally.undecided << '\n';
    WriteForfeits(names, tally, out);
    WriteFirstMover(tally, out);
    const ParticipantTally &a = tally.players[0];
    // allPaired starts true in an empty tally, so the games > 0 test keeps a tally with no games
    // out of the pair model; otherwise A's plain wins and losses are used.
    if (tally.allPaired && tally.games > 0) {
        const PairCounts &p = tally.pairs;
        out << "pairs " << p.Total() << " A 2-0 " << p.won << " 1-1 " << p.split << " 0-2 "
            << p.lost << " with undecided " << tally.pairsWithUndecided << " incomplete "
            << tally.IncompletePairs() << '\n';
        WriteEstimate("A-B", EstimateFromPairs(p), p.Total(), "pairs", out);
    } else {
        WriteEstimate("A-B", EstimateFromGames(a.wins, a.losses), a.wins + a.losses, "games", out);
    }
}

// Table for any number of names other than two: cell i,j holds i's wins against j and then j's
// wins against i, so cell j,i shows the same two numbers reversed.
void WriteCrosstable(const std::vector<std::string> &names, const MatchTally &tally,
                     std::ostream &out) {
    const int n = static_cast<int>(names.size());
    // The name column is at least 11 wide, the length of the "personality" header.
    std::size_t nameWidth = 11;
    for (const auto &name : names)
        nameWidth = std::max(nameWidth, name.size());
    // Pads on the left when right is set and on the right otherwise; text longer than the width is
    // kept whole, which shifts the columns after it.
    auto pad = [](std::string text, std::size_t width, bool right) {
        const std::string fill(width > text.size() ? width - text.size() : 0, ' ');
        return right ? fill + text : text + fill;
    };
    out << "crosstable wins-losses of each row against each column\n";
    out << pad("#", 3, true) << ' ' << pad("personality", nameWidth, false);
    for (int j = 0; j < n; ++j)
        out << pad(std::to_string(j + 1), 8, true);
    out << pad("score", 10, true) << pad("elo", 8, true) << "  95%\n";
    for (int i = 0; i < n; ++i) {
        const ParticipantTally &p = tally.players[i];
        out << pad(std::to_string(i + 1), 3, true) << ' ' << pad(names[i], nameWidth, false);
        for (int j = 0; j < n; ++j)
            out << pad(i == j ? "." : Record(tally.headToHead[i][j], tally.headToHead[j][i]), 8,
                       true);
        out << pad(Record(p.wins, p.losses), 10, true);
        // A row with no decided games gets "none" in place of the Elo and no interval.
        if (p.wins + p.losses == 0) {
            out << pad("none", 8, true) << '\n';
            continue;
        }
        // Each row's Elo comes from its wins and losses against all opponents together, with a
        // Wilson interval.
        const ScoreEstimate e = EstimateFromGames(p.wins, p.losses);
        out << pad(EloText(ScoreToElo(e.score)), 8, true) << "  "
            << EloText(ScoreToElo(e.interval.low)) << " to " << EloText(ScoreToElo(e.interval.high))
            << InfiniteReason(e.score, p.wins + p.losses, "games") << '\n';
    }
    for (int i = 0; i < n; ++i)
        WriteColours(ParticipantLabel(i, n), names[i], tally.players[i], out);
    out << "undecided " << tally.undecided << '\n';
    WriteForfeits(names, tally, out);
    WriteFirstMover(tally, out);
}

// Rounds to whole seconds, with negatives taken as 0, and prints H:MM:SS without wrapping the
// hours, e.g. 3725.4 gives "1:02:05".
std::string Duration(double seconds) {
    const long long s = static_cast<long long>(std::llround(std::max(0.0, seconds)));
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

} // namespace

// In a tournament the label is the 1-based index, e.g. index 2 of 4 gives "3".
std::string ParticipantLabel(int index, int participants) {
    if (participants == 2)
        return index == 0 ? "A" : "B";
    return std::to_string(index + 1);
}

void WriteStatistics(const std::vector<std::string> &names, const MatchTally &tally,
                     std::ostream &out) {
    out << "statistics games " << tally.games << '\n';
    // Exactly two names means a match; every other count gets the crosstable. Both writers index
    // tally.players by name position, so players needs at least as many entries as names.
    if (names.size() == 2)
        WriteMatch(names, tally, out);
    else
        WriteCrosstable(names, tally, out);
}

// The pair LLR is used when every game was paired and at least one was played; otherwise the
// Bernoulli LLR of participant 0's wins and losses is used. With no players the LLR stays 0, and
// SprtDecide sets the verdict against the bounds derived from alpha and beta.
SprtStatus EvaluateSprt(const SprtSettings &sprt, const MatchTally &tally) {
    SprtStatus status;
    status.bounds = SprtBounds(sprt.alpha, sprt.beta);
    status.pairs = tally.allPaired && tally.games > 0;
    if (status.pairs) {
        status.llr = PairLlr(tally.pairs, sprt.elo0, sprt.elo1);
    } else if (!tally.players.empty()) {
        const ParticipantTally &a = tally.players[0];
        status.llr = BernoulliLlr(a.wins, a.losses, sprt.elo0, sprt.elo1);
    }
    status.verdict = SprtDecide(status.llr, status.bounds);
    return status;
}

void WriteSprt(const SprtSettings &sprt, const MatchTally &tally, std::ostream &out) {
    const SprtStatus s = EvaluateSprt(sprt, tally);
    // %g keeps the settings short, e.g. an alpha of 0.05 prints as "0.05".
    out << "sprt elo0 " << Format("%g", sprt.elo0) << " elo1 " << Format("%g", sprt.elo1)
        << " alpha " << Format("%g", sprt.alpha) << " beta " << Format("%g", sprt.beta)
        << (s.pairs ? " pairs" : " games") << " llr " << Format("%.3f", s.llr) << " bounds "
        << Format("%.3f", s.bounds.low) << ' ' << Format("%.3f", s.bounds.high) << ' '
        << (s.verdict == SprtVerdict::AcceptH1   ? "accepted H1 (elo1)"
            : s.verdict == SprtVerdict::AcceptH0 ? "accepted H0 (elo0)"
                                                 : "no decision")
        << '\n';
}

void WriteMoveTimes(const std::vector<std::string> &names, const MatchTally &tally,
                    std::ostream &out) {
    const int n = static_cast<int>(names.size());
    for (int i = 0; i < n; ++i) {
        // The times are copied, so sorting them leaves the tally unchanged.
        std::vector<int64_t> times = tally.players[i].moveMicros;
        out << "time per move " << ParticipantLabel(i, n) << ' ' << names[i];
        if (!times.empty()) {
            std::sort(times.begin(), times.end());
            const std::size_t m = times.size();
            // With an even count the two middle values are averaged, e.g. 100, 200, 400 and 900
            // microseconds give 300, printed as "0.300" ms.
            const double median =
                m % 2 ? static_cast<double>(times[m / 2]) : (times[m / 2 - 1] + times[m / 2]) / 2.0;
            out << " median " << Format("%.3f", median / 1000) << " ms max "
                << Format("%.3f", times.back() / 1000.0) << " ms";
        }
        out << " moves " << times.size() << '\n';
    }
}

std::string ProgressLine(int done, int total, const MatchTally &tally, double secondsSoFar,
                         const SprtSettings *sprt) {
    std::string line = "games " + std::to_string(done) + "/" + std::to_string(total);
    if (tally.players.size() == 2) {
        const ParticipantTally &a = tally.players[0];
        line += ", A " + Record(a.wins, a.losses);
        // A's Elo here comes from the raw score alone, with no interval, and is left out until A
        // has a decided game.
        if (a.wins + a.losses > 0)
            line +=
                " elo " + EloText(ScoreToElo(static_cast<double>(a.wins) / (a.wins + a.losses)));
    }
    if (sprt) {
        const SprtStatus status = EvaluateSprt(*sprt, tally);
        line += ", llr " + Format("%.2f", status.llr) + " (" + Format("%.2f", status.bounds.low) +
                ", " + Format("%.2f", status.bounds.high) + ")";
    }
    // Remaining time is the average per finished game times the games left, e.g. 120 s for 40 of
    // 100 gives 3 s times 60, "0:03:00 left"; it is skipped at zero games done so there is no
    // division by zero.
    if (done > 0)
        line += ", " + Duration(secondsSoFar / done * (total - done)) + " left";
    return line;
}
