# Tests of the chapter pages and the summary page: on their own with a
# window without OpenGL, and inside the whole application.
krel_add_test(test_pages
  SOURCES
    ChapterPageTest.cpp
    ChapterRulesTest.cpp
    PagesInGameTest.cpp
    SummaryPageTest.cpp
  LIBS krel_game krel_gph_test_pictures
)
krel_add_test(test_pages_gl
  SOURCES
    PagesGlTest.cpp
  LIBS krel_game OpenGL::GL
  LABELS display
)
# A whole game on the build's own level files (the working folder is the
# build folder, with Levels/ and the pictures).
krel_add_test(test_whole_game
  SOURCES
    WholeGameTest.cpp
  LIBS krel_game
)
