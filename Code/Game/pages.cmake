# Chapter pages 1 to 5 with their shared frame and rules, and the summary page.
list(APPEND KREL_GAME_SOURCES
  ChapterPage.cpp
  ChapterRules.cpp
  ChapterScreen.cpp
  PageScreen1.cpp
  PageScreen2.cpp
  PageScreen3.cpp
  PageScreen4.cpp
  PageScreen5.cpp
  PageScreen6.cpp
)
