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
