# cmake -DPROGRAM=file -DDEBUG_DIR=folder -DOBJCOPY=objcopy -DREADELF=readelf -P KeepDebugApart.cmake
# Moves a program's debug information out of it into DEBUG_DIR/<name>.debug, leaves a debug link in its place, and
# files the same information under DEBUG_DIR/.build-id/, where a debugger given that folder finds it for any copy of
# the program and for its core dumps: gdb -iex "set debug-file-directory build/release/debug" ...
get_filename_component(name ${PROGRAM} NAME)
set(debugFile ${DEBUG_DIR}/${name}.debug)
file(MAKE_DIRECTORY ${DEBUG_DIR})

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(failed)
        message(FATAL_ERROR "${ARGN}: ${errors}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

run(${OBJCOPY} --only-keep-debug ${PROGRAM} ${debugFile})
run(${OBJCOPY} --strip-debug --add-gnu-debuglink=${debugFile} ${PROGRAM})

# The link by build identifier points at the file by its name; one that a previous build of the program left is
# removed, so that relinking does not pile copies up.
file(GLOB links ${DEBUG_DIR}/.build-id/*/*.debug)
foreach(link IN LISTS links)
    file(READ_SYMLINK ${link} target)
    if(target STREQUAL "../../${name}.debug")
        file(REMOVE ${link})
    endif()
endforeach()
run(${READELF} --notes ${PROGRAM})
if(output MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    file(MAKE_DIRECTORY ${DEBUG_DIR}/.build-id/${CMAKE_MATCH_1})
    file(CREATE_LINK ../../${name}.debug ${DEBUG_DIR}/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug SYMBOLIC)
endif()
