# Fails when a C++ source of the project differs from what clang-format makes of it.
# Run as: cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<repo> -P CheckFormat.cmake
set(folders Classes engine tests bench platform tools fuzz)
set(sources)
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${found})
endforeach()
if(NOT sources)
    return()
endif()
execute_process(
    COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE result
    ERROR_VARIABLE diagnostics)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "These sources need clang-format -i:\n${diagnostics}")
endif()
