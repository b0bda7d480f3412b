target_sources(krel_datagen PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Pictures.cpp
)
