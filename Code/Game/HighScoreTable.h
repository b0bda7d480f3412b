#pragma once
// The table of every score of the run, best first. Entries with equal points
// keep the order in which they were added (older entries stay above). Only the
// first kShownRows entries are shown and stored; the rest live until the table
// goes. The table owns its Score objects.

#include <functional>
#include <map>

class Score;

class HighScoreTable {
public:
    static constexpr int kShownRows = 10;

    HighScoreTable() = default;
    ~HighScoreTable();
    HighScoreTable(const HighScoreTable&) = delete;
    HighScoreTable& operator=(const HighScoreTable&) = delete;

    // Takes ownership. Returns the entry's position in table order (0 = top).
    int add(Score* score);
    // The entry at a position in table order; nullptr when out of range.
    Score* entryAt(int position) const;
    int size() const { return static_cast<int>(m_entries.size()); }
    bool empty() const { return m_entries.empty(); }
    // Points of the last shown row, 0 while fewer rows are filled.
    int lowestScore() const;
    // Deletes every entry.
    void clear();

private:
    std::multimap<int, Score*, std::greater<int>> m_entries;
};
