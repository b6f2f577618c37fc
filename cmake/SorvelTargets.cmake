# sorvel_library(<name> DIR <folder> [<folder>...] [DEPS <targets...>])
#
# One static library per source folder: every .cpp under <folder> is compiled in, so adding a
# file needs no edit here. Folders whose code calls each other both ways (nodes run actions,
# actions move nodes) are named together and make one library, so no library links one above
# it. A folder without sources, or a dependency that names no target, is a configure error:
# nothing the build was asked for is left out quietly.
function(sorvel_library name)
    cmake_parse_arguments(ARG "" "" "DIR;DEPS" ${ARGN})
    if(NOT ARG_DIR)
        message(FATAL_ERROR "sorvel_library(${name}): no DIR")
    endif()
    set(sources "")
    foreach(dir IN LISTS ARG_DIR)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
        if(NOT found)
            message(FATAL_ERROR "sorvel_library(${name}): no sources in ${dir}")
        endif()
        list(APPEND sources ${found})
    endforeach()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PRIVATE sorvel_warnings)
    sorvel_link(${name} PUBLIC ${ARG_DEPS})
endfunction()

# sorvel_link(<target> <PUBLIC|PRIVATE|INTERFACE> <libs...>): links every one of <libs>; each
# must be a target by the end of the configure step (sorvel_check_links says which is not).
function(sorvel_link target scope)
    foreach(lib IN LISTS ARGN)
        target_link_libraries(${target} ${scope} ${lib})
        set_property(GLOBAL APPEND PROPERTY SORVEL_LINKED "${target}|${lib}")
    endforeach()
endfunction()

# Called last by the top-level list: a library linked by name that no target carries would
# otherwise become a bare "-l" flag, or nothing at all.
function(sorvel_check_links)
    get_property(links GLOBAL PROPERTY SORVEL_LINKED)
    set(missing "")
    foreach(link IN LISTS links)
        string(REPLACE "|" ";" parts "${link}")
        list(GET parts 0 target)
        list(GET parts -1 lib)
        # Imported targets (Package::Name) are seen only where they were found; CMake itself
        # refuses one that was not.
        if(NOT TARGET ${lib} AND NOT lib MATCHES "::")
            list(APPEND missing "${target} -> ${lib}")
        endif()
    endforeach()
    if(missing)
        list(JOIN missing "\n  " lines)
        message(FATAL_ERROR "These libraries are linked but no target builds them:\n  ${lines}")
    endif()
endfunction()
