# Tests of the game font and the high scores.
