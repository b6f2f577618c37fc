# Removes the scene files of the generated tree that Resources/interfaces no longer has, so a
# screen whose file was renamed or removed fails at once instead of reading an old copy.
#   cmake -DFOLDER=<resources/interfaces> -DKEEP=<name,name...> -P PruneSceneFiles.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" KEEP "${KEEP}")
file(GLOB copies RELATIVE ${FOLDER} ${FOLDER}/*.json)
foreach(copy IN LISTS copies)
    if(NOT copy IN_LIST KEEP)
        file(REMOVE ${FOLDER}/${copy})
        message(STATUS "Removed the stale scene file ${copy}")
    endif()
endforeach()
