# Third-party libraries, each as a target. scripts/packages.txt names the packages that bring them.
find_package(PkgConfig REQUIRED)

find_package(Threads REQUIRED)   # Threads::Threads
find_package(fmt REQUIRED)       # fmt::fmt
find_package(ZLIB REQUIRED)      # ZLIB::ZLIB
find_package(GTest REQUIRED)     # GTest::gtest, GTest::gmock
find_package(benchmark REQUIRED) # benchmark::benchmark

# Each of these is PkgConfig::<first argument>.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(Epoxy REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FFmpeg REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil libswscale libswresample)
pkg_check_modules(Sleef REQUIRED IMPORTED_TARGET sleef)
pkg_check_modules(Xerces REQUIRED IMPORTED_TARGET xerces-c)
pkg_check_modules(FreeType REQUIRED IMPORTED_TARGET freetype2)

find_library(BRELLOMONT_TINYGLTF_LIBRARY tinygltf REQUIRED)
add_library(TinyGltf INTERFACE IMPORTED)
target_link_libraries(TinyGltf INTERFACE ${BRELLOMONT_TINYGLTF_LIBRARY})

# The block compressor of the starter pictures. Its package's pkg-config file names no prefix, so it is found by hand.
find_path(BRELLOMONT_SQUISH_INCLUDE_DIR squish.h REQUIRED)
find_library(BRELLOMONT_SQUISH_LIBRARY squish REQUIRED)
add_library(Squish INTERFACE IMPORTED)
target_include_directories(Squish SYSTEM INTERFACE ${BRELLOMONT_SQUISH_INCLUDE_DIR})
target_link_libraries(Squish INTERFACE ${BRELLOMONT_SQUISH_LIBRARY})

# The decoding layer opens FFmpeg's libraries when it first needs them, so it takes only their headers.
add_library(FFmpegHeaders INTERFACE IMPORTED)
target_include_directories(FFmpegHeaders SYSTEM INTERFACE ${FFmpeg_INCLUDE_DIRS})
target_compile_options(FFmpegHeaders INTERFACE ${FFmpeg_CFLAGS_OTHER})

function(brellomont_import_wx name)
    find_package(wxWidgets 3.2 REQUIRED COMPONENTS ${ARGN})
    add_library(${name} INTERFACE IMPORTED)
    target_include_directories(${name} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
    target_compile_definitions(${name} INTERFACE ${wxWidgets_DEFINITIONS})
    target_link_libraries(${name} INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

brellomont_import_wx(Wx::Xml xml base)  # needs no display
brellomont_import_wx(Wx::Gui core base)
