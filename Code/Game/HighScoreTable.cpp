/*
 * Keeps the entries sorted by points in a multimap of owning pointers: add takes an object over,
 * and clear, which the destructor also calls, deletes it.
 */
#include "Code/Game/HighScoreTable.h"

#include <iterator>

#include "Code/Game/Score.h"

HighScoreTable::~HighScoreTable() {
    clear();
}

int HighScoreTable::add(Score* score) {
    // A multimap inserts after every entry with an equal key.
    const auto where = m_entries.insert({score->points, score});
    return static_cast<int>(std::distance(m_entries.begin(), where));
}

Score* HighScoreTable::entryAt(int position) const {
    if (position < 0 || position >= size()) {
        return nullptr;
    }
    // Steps from the top, since a multimap has no access by index.
    return std::next(m_entries.begin(), position)->second;
}

int HighScoreTable::lowestScore() const {
    const Score* last = entryAt(kShownRows - 1);
    return last != nullptr ? last->points : 0;
}

void HighScoreTable::clear() {
    for (auto& entry : m_entries) {
        delete entry.second;
    }
    m_entries.clear();
}
