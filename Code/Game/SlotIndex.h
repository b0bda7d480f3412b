#pragma once
// "save_index.txt": the names of the five saved-game slots, one line per slot
// in order, each the slot's name, a blank and "@@@":
//
//   BEFORE THE BRIDGE @@@
//   [EMPTY] @@@
//   ...
//
// Reading takes whitespace-separated words; a slot's record is the words up
// to the next "@@@", its name those words joined by single blanks (so runs of
// blanks inside a name and leading or trailing blanks do not show).
// "[EMPTY]" marks a slot that holds no game, and so does an end mark with no
// word before it. A word of three or more '@' alone inside a name is written
// with one '@' more and read back with one less, so no name can end its slot
// early. Records after the fifth are not names; only the first kMaxFileSize
// bytes of a file are looked at.
//
// The index keeps the bytes it read. A name is written back exactly as it was
// read, whatever it holds, until the player saves into its slot
// (rename): only that slot's record is written anew, and the file is not
// written at all while no slot has changed. A record, or a name, the game
// could not have written is still a name; what the screens show of it is
// bounded, each fault logged:
// - each run of bytes the game font cannot show (anything outside printable
//   ASCII: a letter of a national keyboard in UTF-8 or Latin-1, a control
//   or zero byte) shows as one '?';
// - a name wider in that font than a slot's text (kMaxNameWidth) shows its
//   start, as much as fits;
// - a last name without its "@@@" (a cut file) is not a name: its slot reads
//   "[EMPTY]". Should a slot after it be saved into, the cut name is dropped
//   (logged) and the missing records are written.
//
// The screens take their labels from choosableLabels: the shown names,
// except that a slot whose saved game is on disk is never "[EMPTY]" (a lost,
// short or damaged index names it not): it shows an empty name and can be
// chosen.

#include <array>
#include <string>
#include <vector>

class SlotIndex {
public:
    static constexpr int kSlots = 5;
    // The longest typed name kept (typing stops far below it).
    static constexpr std::size_t kMaxLabelLength = 199;
    static constexpr std::size_t kMaxFileSize = 64 * 1024;
    // The width of a slot's text in the game font: the slot box (512) less
    // its margins (5 each side), as typing is bounded.
    static constexpr unsigned kMaxNameWidth = 502;
    // What a run of characters the game font cannot show is shown as.
    static constexpr char kStandIn = '?';
    static const char* const kEmpty;      // "[EMPTY]"
    static const char* const kEndOfName;  // "@@@"

    using Labels = std::array<std::string, kSlots>;

    // Five empty slots, as without a file.
    SlotIndex();
    // The index in the text, which it keeps.
    static SlotIndex fromText(const std::string& text);
    // The index in the file; five empty slots when it cannot be read.
    static SlotIndex readFile(const std::string& path);

    // What the screens show of the five names ("[EMPTY]" for none).
    const Labels& labels() const { return m_labels; }
    // The labels, each "[EMPTY]" whose slot has a saved game file
    // ("save1.dat" ... in the user data folder) made empty.
    Labels choosableLabels() const;
    // The name of slot 1 to 5 as it is stored: the bytes from its record's
    // first word to the blank before its end mark (a new name in its
    // written form); empty when the index holds no record for the slot.
    std::string storedName(int slot) const;

    // Slot 1 to 5 takes the name (as typed, in the written form); any other
    // slot number does nothing.
    void rename(int slot, const std::string& name);
    // Whether a slot has a new name that the file does not hold yet.
    bool isChanged() const { return m_changed; }
    // The file's text: every record as read, the renamed ones written anew.
    std::string text() const;
    // Replaces the file atomically with text() when a slot has changed: 0
    // (also when nothing was to be written), or -1 (logged) with the old file
    // kept and the change still to be written.
    int writeFile(const std::string& path);

    // <user data folder>/save_index.txt
    static std::string path();
    // Five "[EMPTY]".
    static Labels emptyLabels();
    // The labels of the index in the text.
    static Labels parse(const std::string& text);
    // The index text of five new names.
    static std::string format(const Labels& labels);
    // The labels of the file, each choosable (see choosableLabels).
    static Labels readSlots(const std::string& path);

    // A character a name may hold: printable ASCII, which the game font
    // shows (the blank as a blank).
    static bool isNameCharacter(char c);
    // The width of a text in the game font's cells.
    static unsigned nameWidth(const std::string& name);

    // A typed name as the index will give it back: its words joined by single
    // blanks. Empty when nothing is left or the name is the empty-slot mark.
    static std::string normalizeName(const std::string& typed);

private:
    // A slot's record in the text: the blanks before it from `begin`, its
    // words from `start`, its end mark ending at `end`.
    struct Record {
        std::size_t begin = 0;
        std::size_t start = 0;
        std::size_t end = 0;
    };

    static SlotIndex parseText(const std::string& text, bool logFaults);
    // The written record of a name: its words, escaped, then " @@@".
    static std::string recordOf(const std::string& name);
    // Whether a slot beyond the records read has a new name: the missing
    // records are then written.
    bool renamesUnreadSlot() const;
    // Whether writing drops a cut name that followed the last record.
    bool dropsCutName() const;

    std::string m_text;
    std::vector<Record> m_records;
    // Where what follows the last record begins.
    std::size_t m_tailStart = 0;
    Labels m_labels;
    std::array<bool, kSlots> m_renamed{};
    Labels m_newNames;
    bool m_changed = false;
    // The file was longer than kMaxFileSize: only its start is held.
    bool m_cut = false;
};
