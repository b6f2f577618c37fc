# sorvel_library(<name> DIR <folder> [DEPS <targets...>] [PACKAGES <imported targets...>])
#
# One static library per source folder: every .cpp under <folder> is compiled in, so adding a
# file needs no edit here. A folder without sources yet makes no target, which lets the layers
# grow one folder at a time.
function(sorvel_library name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PRIVATE sorvel_warnings)
    foreach(dep IN LISTS ARG_DEPS)
        if(TARGET ${dep} OR dep MATCHES "::")
            target_link_libraries(${name} PUBLIC ${dep})
        endif()
    endforeach()
endfunction()

# sorvel_link_existing(<interface target> <libs...>): links the libraries among <libs> that exist.
function(sorvel_link_existing target)
    foreach(lib IN LISTS ARGN)
        if(TARGET ${lib})
            target_link_libraries(${target} INTERFACE ${lib})
        endif()
    endforeach()
endfunction()
