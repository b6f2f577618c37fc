# The generated resource tree as the browser gets it: copied whole but for the app icons (served
# beside the page), except that the TrueType fonts keep only the characters the game's languages
# use (Latin with its accents, Cyrillic, digits, punctuation, currency and arrows) and the check
# mark of an unlocked achievement, which takes most of a megabyte off the download. Without
# pyftsubset the fonts go whole.
#   cmake -DFROM=<tree> -DTO=<folder> [-DSUBSET=<pyftsubset>] -P PackResources.cmake
file(REMOVE_RECURSE "${TO}")
file(COPY "${FROM}/" DESTINATION "${TO}")
# The app icons go beside the page, not into the game's package.
file(REMOVE_RECURSE "${TO}/web")
set(characters "U+0020-007E,U+00A0-017F,U+0400-045F,U+0490-0491,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+221E,U+2713")
file(GLOB fonts "${TO}/fonts/*.ttf")
foreach(font IN LISTS fonts)
    if(NOT SUBSET)
        message(STATUS "web: ${font} packaged whole (no pyftsubset)")
        continue()
    endif()
    execute_process(COMMAND "${SUBSET}" "${font}" "--unicodes=${characters}"
            "--layout-features=*" "--output-file=${font}.subset"
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
        file(RENAME "${font}.subset" "${font}")
    else()
        file(REMOVE "${font}.subset")
        message(WARNING "web: could not cut ${font} down; it is packaged whole")
    endif()
endforeach()
