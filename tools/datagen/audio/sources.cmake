# The audio half of the data generator, a library of its own so the tests can
# run it into a temporary folder. Optimised even in checked builds: it renders
# several minutes of sound on every data build.
add_library(krel_datagen_audio STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Music.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OggWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Synth.cpp
)
target_include_directories(krel_datagen_audio PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(krel_datagen_audio PRIVATE -O2)
target_link_libraries(krel_datagen_audio PUBLIC krel::vorbis)
target_link_libraries(krel_datagen PRIVATE krel_datagen_audio)
find_package(Threads REQUIRED)
target_link_libraries(krel_datagen_audio PUBLIC Threads::Threads)
