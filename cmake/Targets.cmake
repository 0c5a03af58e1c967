# How a folder becomes targets. A folder's sources are the .cpp files in and below it, less those
# in subfolders that have a CMakeLists.txt of their own (and, for a library, less Main.cpp).
#
#   brellomont_library(<Name> [ALSO folders...] [USES ours...] [LINKS third-party...]
#                      [PRIVATE_LINKS third-party...] [TEST_LINKS any...] [TEST_NEEDS targets...])
#       ALSO names further folders, relative to the root, whose sources join this library's as if
#       they stood in its own folder; each of them holds a CMakeLists.txt that only says so.
#       The library <Name>, and from the mirrored folders, where they have sources:
#         tests/<folder>          <Name>Tests
#         tests/<folder>/Support  <Name>TestSupport, also given to the tests of every library above
#         tests/<folder>/Programs one helper program a file, in build/<preset>/tests
#         bench/<folder>          <Name>Bench
#         fuzz/<folder>           one fuzzer a file
#       All of these also get TEST_LINKS. TEST_NEEDS are programs that tests and benchmarks start.
#
#   brellomont_program(<Target> [OUTPUT name] [USES any...] [SOURCES files...])
#       A program in dist/, made of Main.cpp unless SOURCES says otherwise.
#
#   brellomont_copy_to_dist(<Target>)
#       Also places a copy of a program of the tests in dist/.
#
#   brellomont_window_test(<name> <script>)
#       Runs tests/<folder>/<script> on a display of its own; see tests/Support/with-display.

include(GoogleTest)

# What the tests tell the sanitizer, as one variable. The race checker skips what system libraries do
# (see the file); GCC 12's leak checker guesses where a loaded driver's thread-local data lie, and
# crashes on a wrong guess.
if(BRELLOMONT_SANITIZERS MATCHES "thread")
    set(BRELLOMONT_SANITIZER_OPTIONS TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/Support/race-suppressions.txt)
else()
    set(BRELLOMONT_SANITIZER_OPTIONS ASAN_OPTIONS=intercept_tls_get_addr=0)
endif()

set(BRELLOMONT_DIST_DIR ${PROJECT_BINARY_DIR}/dist)
add_custom_target(Programs)
add_custom_target(Benchmarks)
add_custom_target(Fuzzers)

# Precompiled headers of the standard library, alone and with GoogleTest or wxWidgets, each built once and shared.
# The clang build goes without them, so a missing #include still shows.
function(_brellomont_add_precompiled name)
    cmake_parse_arguments(arg "" "" "HEADERS;LINKS" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    target_precompile_headers(${name} PRIVATE <algorithm> <array> <atomic> <chrono> <cmath> <filesystem> <functional>
        <map> <memory> <mutex> <optional> <span> <string> <variant> <vector> <fmt/printf.h> ${arg_HEADERS})
endfunction()
_brellomont_add_precompiled(PrecompiledStandard LINKS fmt::fmt)
_brellomont_add_precompiled(PrecompiledTests HEADERS <gmock/gmock.h> LINKS fmt::fmt GTest::gmock)
_brellomont_add_precompiled(PrecompiledWindows HEADERS <wx/wx.h> LINKS fmt::fmt Wx::Gui)

function(brellomont_add_layers listFile)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${listFile})
    file(STRINGS ${listFile} lines REGEX "^[A-Za-z]")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "^[^ ]+" folder "${line}")
        file(GLOB found CONFIGURE_DEPENDS ${folder}/CMakeLists.txt)
        if(found)
            add_subdirectory(${folder})
        endif()
    endforeach()
endfunction()

# The sources that belong to the current folder, looked for below <root>.
function(_brellomont_find_sources result root)
    if(DEFINED _brellomont_folder)
        set(folder ${_brellomont_folder})
    else()
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${root}/${folder} ${root}/${folder}/*.cpp)
    file(GLOB_RECURSE lists RELATIVE ${PROJECT_SOURCE_DIR}/${folder} ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    list(REMOVE_ITEM lists CMakeLists.txt)
    foreach(list IN LISTS lists)
        get_filename_component(subfolder ${list} DIRECTORY)
        list(FILTER sources EXCLUDE REGEX "^${subfolder}/")
    endforeach()
    if(ARGC GREATER 2)
        list(FILTER sources ${ARGN})
    endif()
    list(TRANSFORM sources PREPEND ${root}/${folder}/)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# The sources of the current folder and of the folders named by ALSO, looked for below <root>.
function(_brellomont_find_all_sources result root also)
    _brellomont_find_sources(found ${root} ${ARGN})
    foreach(_brellomont_folder IN LISTS also)
        _brellomont_find_sources(more ${root} ${ARGN})
        list(APPEND found ${more})
    endforeach()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# A static library, or an interface one where there is nothing to compile.
function(_brellomont_add_library name)
    cmake_parse_arguments(arg "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    if(arg_SOURCES)
        add_library(${name} STATIC ${arg_SOURCES})
        target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
        if("Wx::Gui" IN_LIST arg_PUBLIC OR "Wx::Gui" IN_LIST arg_PRIVATE)
            target_precompile_headers(${name} REUSE_FROM PrecompiledWindows)
        else()
            target_precompile_headers(${name} REUSE_FROM PrecompiledStandard)
        endif()
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${arg_PUBLIC})
    endif()
endfunction()

function(_brellomont_add_executable name directory)
    cmake_parse_arguments(arg "" "" "SOURCES;LINKS;NEEDS" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${directory})
    if(arg_NEEDS)
        add_dependencies(${name} ${arg_NEEDS})
    endif()
endfunction()

function(_brellomont_add_tests name links needs)
    _brellomont_find_all_sources(programs ${PROJECT_SOURCE_DIR}/tests "${_brellomont_also}" INCLUDE REGEX "^Programs/")
    foreach(source IN LISTS programs)
        get_filename_component(program ${source} NAME_WE)
        _brellomont_add_executable(${program} tests SOURCES ${source} LINKS ${links})
        list(APPEND needs ${program})
    endforeach()

    _brellomont_find_all_sources(sources ${PROJECT_SOURCE_DIR}/tests "${_brellomont_also}" EXCLUDE REGEX "^(Support|Programs)/")
    if(sources)
        _brellomont_add_executable(${name}Tests tests SOURCES ${sources} LINKS TestMain ${links} NEEDS ${needs})
        target_precompile_headers(${name}Tests REUSE_FROM PrecompiledTests)
        gtest_discover_tests(${name}Tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                             NO_PRETTY_VALUES PROPERTIES TIMEOUT 300 ENVIRONMENT ${BRELLOMONT_SANITIZER_OPTIONS})
    endif()
endfunction()

function(_brellomont_add_bench name links needs)
    _brellomont_find_all_sources(sources ${PROJECT_SOURCE_DIR}/bench "${_brellomont_also}")
    if(sources)
        _brellomont_add_executable(${name}Bench bench SOURCES ${sources} LINKS BenchMain ${links} NEEDS ${needs})
        set_target_properties(${name}Bench PROPERTIES EXCLUDE_FROM_ALL ON)
        add_dependencies(Benchmarks ${name}Bench)
    endif()
endfunction()

function(_brellomont_add_fuzzers links)
    _brellomont_find_all_sources(sources ${PROJECT_SOURCE_DIR}/fuzz "${_brellomont_also}")
    foreach(source IN LISTS sources)
        get_filename_component(fuzzer ${source} NAME_WE)
        _brellomont_add_executable(${fuzzer} fuzz SOURCES ${source} LINKS FuzzMain ${links})
        add_dependencies(Fuzzers ${fuzzer})
    endforeach()
endfunction()

function(brellomont_library name)
    cmake_parse_arguments(arg "" "" "ALSO;USES;LINKS;PRIVATE_LINKS;TEST_LINKS;TEST_NEEDS" ${ARGN})
    set(_brellomont_also ${arg_ALSO})

    _brellomont_find_all_sources(sources ${PROJECT_SOURCE_DIR} "${arg_ALSO}" EXCLUDE REGEX "^Main\\.cpp$")
    _brellomont_add_library(${name} SOURCES ${sources} PUBLIC ${arg_USES} ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})

    _brellomont_find_all_sources(sources ${PROJECT_SOURCE_DIR}/tests "${arg_ALSO}" INCLUDE REGEX "^Support/")
    list(TRANSFORM arg_USES APPEND TestSupport OUTPUT_VARIABLE lowerSupport)
    _brellomont_add_library(${name}TestSupport SOURCES ${sources}
                            PUBLIC ${name} ${lowerSupport} TestSupport PRIVATE ${arg_TEST_LINKS})

    set(links ${name}TestSupport ${arg_TEST_LINKS})
    _brellomont_add_tests(${name} "${links}" "${arg_TEST_NEEDS}")
    _brellomont_add_bench(${name} "${links}" "${arg_TEST_NEEDS}")
    if(BRELLOMONT_FUZZERS)
        _brellomont_add_fuzzers("${links}")
    endif()
endfunction()

# A release program in dist/ carries no debug information: it lies beside dist/ in debug/ (see KeepDebugApart.cmake),
# which keeps the folder that players get small.
# FILE names another file that the target's build has made, such as a copy of it.
function(brellomont_keep_debug_apart target)
    cmake_parse_arguments(arg "" "FILE" "" ${ARGN})
    if(NOT arg_FILE)
        set(arg_FILE $<TARGET_FILE:${target}>)
    endif()
    if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT BRELLOMONT_SANITIZERS)
        add_custom_command(TARGET ${target} POST_BUILD VERBATIM
                           COMMAND ${CMAKE_COMMAND} -DPROGRAM=${arg_FILE}
                                   -DDEBUG_DIR=${PROJECT_BINARY_DIR}/debug -DOBJCOPY=${CMAKE_OBJCOPY}
                                   -DREADELF=${CMAKE_READELF} -P ${PROJECT_SOURCE_DIR}/cmake/KeepDebugApart.cmake)
    endif()
endfunction()

function(brellomont_program name)
    cmake_parse_arguments(arg "" "OUTPUT" "USES;SOURCES" ${ARGN})
    if(NOT arg_SOURCES)
        set(arg_SOURCES Main.cpp)
    endif()
    _brellomont_add_executable(${name} dist SOURCES ${arg_SOURCES} LINKS ${arg_USES})
    if(arg_OUTPUT)
        set_target_properties(${name} PROPERTIES OUTPUT_NAME ${arg_OUTPUT})
    endif()
    add_dependencies(Programs ${name})
    brellomont_keep_debug_apart(${name})
endfunction()

# A program of the tests that players and modders run too: a copy of it stands in dist/, beside the game, and is
# built with the programs.
function(brellomont_copy_to_dist target)
    set(copy ${BRELLOMONT_DIST_DIR}/$<TARGET_FILE_NAME:${target}>)
    add_custom_command(TARGET ${target} POST_BUILD VERBATIM
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${BRELLOMONT_DIST_DIR}
                       COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${copy})
    add_dependencies(Programs ${target})
    brellomont_keep_debug_apart(${target} FILE ${copy})
endfunction()

function(brellomont_window_test name script)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    add_test(NAME ${name}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/Support/with-display ${PROJECT_BINARY_DIR} ${ARGN}
                     bash ${PROJECT_SOURCE_DIR}/tests/${folder}/${script})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 PROCESSORS 2 ENVIRONMENT ${BRELLOMONT_SANITIZER_OPTIONS})
endfunction()
