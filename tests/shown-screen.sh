# Sourced by the scripts that drive the real program by its keys (through
# game-script.sh, and tools/soak.sh): the screen the program shows, read
# from its log ($log). The program logs a "Screen: <name>" line at each
# frame that shows another screen (title, main menu, options, instructions,
# slides, high scores, save, load, chapter page N, mission summary, level,
# handheld computer); the line comes once that frame is drawn, so the screen
# takes keys from then on.

# shown_screen: the name in the log's last "Screen: " line; empty before the
# first.
shown_screen() {
    local line
    line=$(grep -a ' : [0-9]* : Screen: ' "$log" 2>/dev/null | tail -n 1)
    printf '%s' "${line#* : Screen: }"
}
# screen_is <name>: the program shows that screen now.
screen_is() { [ -n "$1" ] && [ "$(shown_screen)" = "$1" ]; }
