// SPDX-License-Identifier: GPL-3.0-or-later
#include "match_merge.h"

#include <algorithm>
#include <set>

#include "match_report.h"
#include "results_file.h"

namespace {

// The participants named by the records, by index; false with a message when the records do
// not all come from one match (the same personalities in the same places, one width, one kind).
bool CollectParticipants(const std::vector<GameRecord> &records, std::vector<PlayerEntry> &players,
                         std::string &error) {
    // RunMerge refuses an empty record list before calling this, so the first record exists and
    // sets the width and kind that every other record must share.
    const GameRecord &first = records.front();
    std::vector<bool> known;
    for (const GameRecord &r : records) {
        if (r.width != first.width || r.tournament != first.tournament) {
            error = "the result files mix games of different matches (game " +
                    std::to_string(r.game) + " differs in width or kind)";
            return false;
        }
        // Each record names two players by their index in the match, and players grows to the
        // highest index seen. A tournament whose files hold only some pairings still gets a slot
        // for every index up to that highest one.
        for (const PlayerEntry *p : {&r.horz, &r.vert}) {
            if (p->index >= static_cast<int>(players.size())) {
                players.resize(p->index + 1);
                known.resize(p->index + 1, false);
            }
            PlayerEntry &slot = players[p->index];
            // The first record naming an index fixes that slot's name and checksum. Any later
            // record must agree, so runs that put different personalities in the same place are
            // refused.
            if (!known[p->index]) {
                slot = *p;
                known[p->index] = true;
            } else if (slot.name != p->name || slot.checksum != p->checksum) {
                error = "the result files mix games of different matches (personality " +
                        std::to_string(p->index + 1) + " is '" + slot.name + "' and '" + p->name +
                        "')";
                return false;
            }
        }
    }
    // An index below the highest that no record named gets a placeholder name, so the statistics
    // still list it.
    for (std::size_t i = 0; i < players.size(); ++i)
        if (!known[i])
            players[i].name = "(no games)";
    // A match needs exactly two slots. For example, records naming only index 0 give one slot and
    // are refused.
    if (!first.tournament && players.size() != 2) {
        error = "the result files hold a match with other than two personalities";
        return false;
    }
    return true;
}

} // namespace

int RunMerge(const MatchOptions &options, std::ostream &out, std::ostream &err) {
    std::vector<GameRecord> records;
    std::string error;
    if (!ReadResultsFiles(options.mergeFiles, records, error)) {
        err << "zarvik-match: " << error << '\n';
        return 2;
    }
    if (records.empty()) {
        err << "zarvik-match: the result files hold no games\n";
        return 2;
    }
    std::vector<PlayerEntry> players;
    if (!CollectParticipants(records, players, error)) {
        err << "zarvik-match: " << error << '\n';
        return 2;
    }
    // Only the number of players decides here, so a tournament of exactly two personalities
    // passes.
    if (options.sprt && players.size() != 2) {
        err << "zarvik-match: --sprt tests a match of two personalities, not a tournament\n";
        return 2;
    }

    // A seeded game played twice gave the same result twice: count it once. Games are taken
    // in the order of the match they come from.
    std::stable_sort(records.begin(), records.end(), [](const GameRecord &a, const GameRecord &b) {
        // An absent seed sorts before any seed, so unseeded records come first. The stable sort
        // keeps file order among equal keys.
        return std::tie(a.seed, a.game) < std::tie(b.seed, b.game);
    });
    std::set<std::pair<uint64_t, int>> seen;
    int duplicates = 0;
    std::vector<std::string> names;
    for (const PlayerEntry &p : players)
        names.push_back(p.name);
    MatchTally tally(static_cast<int>(names.size()));
    for (const GameRecord &r : records) {
        // Only seeded records are de-duplicated, and the first record of each (seed, game) pair in
        // sorted order is the one counted. Unseeded records are always counted, even when
        // repeated.
        if (r.seed && !seen.insert({*r.seed, r.game}).second) {
            ++duplicates;
            continue;
        }
        tally.Add(r);
    }
    if (duplicates > 0)
        err << "zarvik-match: " << duplicates << " games found more than once, counted once\n";

    WriteStatistics(names, tally, out);
    if (options.sprt)
        WriteSprt(*options.sprt, tally, out);
    WriteMoveTimes(names, tally, out);
    return 0;
}
