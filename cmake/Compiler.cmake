option(BRELLOMONT_WARNINGS_AS_ERRORS "Fail the build on any warning" OFF)
option(BRELLOMONT_FUZZERS "Build the libFuzzer harnesses (needs clang)" OFF)
set(BRELLOMONT_SANITIZERS "" CACHE STRING "The list for -fsanitize=")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1 -DNDEBUG")
set(CMAKE_CXX_FLAGS_CHECKED "-Og -g1 -D_GLIBCXX_ASSERTIONS")

# The exporter is a loadable module made of the same libraries as the programs.
add_compile_options(-fPIC -fno-semantic-interposition)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# Dependencies add these to some targets; a precompiled header can be shared only if all have them.
add_compile_options(-pthread)
add_compile_definitions(FMT_SHARED _FILE_OFFSET_BITS=64)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
endif()

# Fused multiply-adds round differently, and every machine of a network game must compute the same bits.
add_compile_options(-ffp-contract=off -fsigned-char -Wall -Wextra -Wno-missing-field-initializers)
include_directories(${PROJECT_SOURCE_DIR})

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports overlapping, out-of-bounds and overflowing copies inside std::string's own operator+; the
    # sanitizers check real bounds.
    add_compile_options(-Wno-restrict -Wno-array-bounds -Wno-stringop-overflow)
endif()

if(BRELLOMONT_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

if(BRELLOMONT_SANITIZERS)
    add_compile_options(-fsanitize=${BRELLOMONT_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${BRELLOMONT_SANITIZERS})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # Instrumented code makes this analysis misfire; the release build keeps it.
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
endif()

find_program(BRELLOMONT_CCACHE ccache)
if(BRELLOMONT_CCACHE)
    # Relative paths let every checkout share one cache. The cache hashes the headers apart from the compiler's own
    # reading of them, so a header that changes while a file that includes it compiles can leave an object made from
    # one of its versions filed under the other's contents, for every checkout that builds them, with two layouts of
    # one class in one program: change no source of a checkout while it builds. CCACHE_RECACHE=1 replaces such an
    # object.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_INODECACHE=1 CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${BRELLOMONT_CCACHE})
endif()

find_program(BRELLOMONT_MOLD mold)
if(BRELLOMONT_MOLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=mold BRELLOMONT_CAN_USE_MOLD)
    if(BRELLOMONT_CAN_USE_MOLD)
        add_link_options(-fuse-ld=mold)
    endif()
endif()

# Debug information is most of a build's size on disk: programs keep it compressed, and static libraries only
# point at their objects instead of holding copies of them.
include(CheckLinkerFlag)
check_linker_flag(CXX -Wl,--compress-debug-sections=zlib BRELLOMONT_CAN_COMPRESS_DEBUG)
if(BRELLOMONT_CAN_COMPRESS_DEBUG)
    add_link_options(-Wl,--compress-debug-sections=zlib)
endif()
foreach(language C CXX)
    set(CMAKE_${language}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${language}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
