# Application object, screen flow, title, main menu, options, instructions.
list(APPEND KREL_GAME_SOURCES
)
