# Tests of the chapter pages and the summary page.
krel_add_test(test_pages
  SOURCES
    ChapterPageTest.cpp
    ChapterRulesTest.cpp
  LIBS krel_game
)
