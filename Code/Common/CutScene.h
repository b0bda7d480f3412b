#pragma once
// The dialogue pictures a map shows as soon as it runs: a queue of pictures
// with their pop-up positions, handed out one at a time as hints. Only the
// done flag is saved; restoring a done cut-scene empties the queue.

#include <deque>
#include <iosfwd>
#include <memory>
#include <string>

class Hint;

class CutScene {
public:
    CutScene();
    ~CutScene();

    // The body of a "<CUTSCENE>" block up to "</CUTSCENE>": any number of
    // "<DIALOGUE> picture x y /"; 0, or -1 (logged) on an unknown element, a
    // value that does not parse or the end of the stream.
    int read(std::istream& in);
    // The next picture as a new hint placed at (x, y, -12), collected without
    // sound and nearly transparent, with x and y also written out; null (and
    // done set) once the queue is empty. The caller owns the hint.
    std::unique_ptr<Hint> next(int& x, int& y);
    // "<CUTSCENE> done </CUTSCENE>" on one line; 0, -1 when the stream has
    // failed.
    int saveState(std::ostream& out);
    // Entered after "<CUTSCENE>": the done flag and the closing tag; a done
    // cut-scene empties its queue. 0, -1 (nothing changed) on a broken stream.
    int restoreState(std::istream& in);

    bool isDone() const { return m_done; }
    std::size_t pictureCount() const { return m_pictures.size(); }

private:
    std::deque<std::string> m_pictures;
    std::deque<int> m_xs;
    std::deque<int> m_ys;
    bool m_done = false;
};
