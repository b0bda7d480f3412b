# The picture half of the generator is a library of its own, so the tests can
# run it into a folder of their choice.
add_library(krel_datagen_pictures STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Atlases.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Figures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Levels.cpp
  # Chapter 2 looks.
  ${CMAKE_CURRENT_LIST_DIR}/LookMines.cpp
  # End of chapter 2.
  # Chapter 3 looks.
  ${CMAKE_CURRENT_LIST_DIR}/LookForest.cpp
  # End of chapter 3.
  # Chapter 4 looks.
  ${CMAKE_CURRENT_LIST_DIR}/LookCastle.cpp
  # End of chapter 4.
  # Chapter 5 looks.
  ${CMAKE_CURRENT_LIST_DIR}/LookLab.cpp
  # End of chapter 5.
  ${CMAKE_CURRENT_LIST_DIR}/Pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PixelFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sprites.cpp
)
target_include_directories(krel_datagen_pictures PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(krel_datagen_pictures PUBLIC krel::freeimage)
target_link_libraries(krel_datagen PRIVATE krel_datagen_pictures)
# Painting touches tens of millions of pixels; keep the tool quick in the
# checked (unoptimised) build as well.
target_compile_options(krel_datagen_pictures PRIVATE -O2)
