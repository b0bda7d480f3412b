# Libraries from Debian's packages, each behind an imported target of the krel:: namespace.
find_package(PkgConfig REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(Threads REQUIRED)

pkg_check_modules(KREL_SDL REQUIRED IMPORTED_TARGET sdl)
pkg_check_modules(KREL_MIXER REQUIRED IMPORTED_TARGET SDL_mixer)
pkg_check_modules(KREL_IMAGE REQUIRED IMPORTED_TARGET SDL_image)
pkg_check_modules(KREL_GFX REQUIRED IMPORTED_TARGET SDL_gfx)
pkg_check_modules(KREL_VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg)

add_library(krel::sdl ALIAS PkgConfig::KREL_SDL)
add_library(krel::mixer ALIAS PkgConfig::KREL_MIXER)
add_library(krel::image ALIAS PkgConfig::KREL_IMAGE)
add_library(krel::gfx ALIAS PkgConfig::KREL_GFX)
add_library(krel::vorbis ALIAS PkgConfig::KREL_VORBIS)

find_path(KREL_FREEIMAGE_INCLUDE FreeImage.h REQUIRED)
find_library(KREL_FREEIMAGE_LIBRARY freeimage REQUIRED)
add_library(krel_freeimage INTERFACE)
target_include_directories(krel_freeimage INTERFACE ${KREL_FREEIMAGE_INCLUDE})
target_link_libraries(krel_freeimage INTERFACE ${KREL_FREEIMAGE_LIBRARY})
add_library(krel::freeimage ALIAS krel_freeimage)
