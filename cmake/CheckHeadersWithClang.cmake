# Fails when the engine's public headers do not compile with clang and the system's C++ library.
# Run as: cmake -DCLANG=<clang++> -DSOURCE_DIR=<repo> -DWORK_DIR=<folder> -P CheckHeadersWithClang.cmake
file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR}/engine/include ${SOURCE_DIR}/engine/include/*.h)
list(SORT headers)
set(text "")
foreach(name IN LISTS headers)
    string(APPEND text "#include \"${name}\"\n")
endforeach()
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/AllEngineHeaders.cpp "${text}")
execute_process(
    COMMAND ${CLANG} -std=c++20 -fsyntax-only -Wall -Wextra -I${SOURCE_DIR}/engine/include
        ${WORK_DIR}/AllEngineHeaders.cpp
    RESULT_VARIABLE result
    ERROR_VARIABLE diagnostics)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The engine headers do not compile with ${CLANG}:\n${diagnostics}")
endif()
