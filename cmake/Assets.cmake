# The generated resource tree: ${SORVEL_RESOURCE_DIR} holds what the game loads, laid out as its
# search paths expect (interfaces, sounds, fonts, texture-packer, resources-ipad). The generator
# runs again only when its program changes; scene files are copied when they change.
set(SORVEL_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
find_file(SORVEL_FONT_BOOK DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(SORVEL_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# The generator runs on the build machine: in a cross build it is a project of its own, built
# with the machine's compiler.
if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(SORVEL_ASSETGEN ${CMAKE_BINARY_DIR}/assetgen-host/assetgen)
    ExternalProject_Add(assetgen_host
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/assetgen
        BINARY_DIR ${CMAKE_BINARY_DIR}/assetgen-host
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${SORVEL_ASSETGEN})
    set(assetgen_target assetgen_host)
else()
    add_subdirectory(${PROJECT_SOURCE_DIR}/tools/assetgen ${CMAKE_BINARY_DIR}/tools/assetgen)
    set(SORVEL_ASSETGEN $<TARGET_FILE:assetgen>)
    set(assetgen_target assetgen)
endif()
set(SORVEL_ASSETGEN_FONTS --book ${SORVEL_FONT_BOOK} --bold ${SORVEL_FONT_BOLD})
# The pictures with words are drawn once more for each language, from the same catalogues.
file(GLOB catalogues CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Resources/locale/*.po)

set(assetgen_stamp ${CMAKE_BINARY_DIR}/assetgen.stamp)
# Files other rules name as inputs are declared as made here, so a fresh build knows where they
# come from.
set(SORVEL_GENERATED_WEB_FILES ${SORVEL_RESOURCE_DIR}/web/icon-192.png
    ${SORVEL_RESOURCE_DIR}/web/icon-512.png ${SORVEL_RESOURCE_DIR}/web/icon-maskable-512.png
    ${SORVEL_RESOURCE_DIR}/web/page-texts.js)
add_custom_command(OUTPUT ${assetgen_stamp}
    BYPRODUCTS ${SORVEL_GENERATED_WEB_FILES}
    COMMAND ${SORVEL_ASSETGEN} ${SORVEL_ASSETGEN_FONTS} --locale ${PROJECT_SOURCE_DIR}/Resources/locale
        --out ${SORVEL_RESOURCE_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${assetgen_stamp}
    DEPENDS ${assetgen_target} ${SORVEL_ASSETGEN} ${SORVEL_FONT_BOOK} ${SORVEL_FONT_BOLD}
        ${catalogues}
    COMMENT "Drawing and synthesising the resources"
    VERBATIM)

file(MAKE_DIRECTORY ${SORVEL_RESOURCE_DIR}/interfaces)
file(GLOB scene_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Resources/interfaces/*.json)
set(copied_scene_files)
set(scene_names)
foreach(scene_file IN LISTS scene_files)
    get_filename_component(scene_name ${scene_file} NAME)
    list(APPEND scene_names ${scene_name})
    set(copy ${SORVEL_RESOURCE_DIR}/interfaces/${scene_name})
    add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${scene_file} ${copy}
        DEPENDS ${scene_file}
        VERBATIM)
    list(APPEND copied_scene_files ${copy})
endforeach()

# The catalogues: one gettext PO file per language, compiled by msgfmt into locale/<code>.mo.
find_program(SORVEL_MSGFMT msgfmt REQUIRED NO_CMAKE_FIND_ROOT_PATH)
file(MAKE_DIRECTORY ${SORVEL_RESOURCE_DIR}/locale)
set(compiled_catalogues)
foreach(catalogue IN LISTS catalogues)
    get_filename_component(language ${catalogue} NAME_WE)
    set(compiled ${SORVEL_RESOURCE_DIR}/locale/${language}.mo)
    add_custom_command(OUTPUT ${compiled}
        COMMAND ${SORVEL_MSGFMT} --check-format --check-domain -o ${compiled} ${catalogue}
        DEPENDS ${catalogue}
        COMMENT "Compiling the ${language} catalogue"
        VERBATIM)
    list(APPEND compiled_catalogues ${compiled})
endforeach()

add_custom_target(sorvel_resources ALL DEPENDS ${assetgen_stamp} ${copied_scene_files}
    ${compiled_catalogues})
# A scene file removed from Resources/interfaces goes from the tree too.
list(JOIN scene_names "," scene_names)
add_custom_command(TARGET sorvel_resources POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${SORVEL_RESOURCE_DIR}/interfaces -DKEEP=${scene_names}
        -P ${PROJECT_SOURCE_DIR}/cmake/PruneSceneFiles.cmake
    VERBATIM)

# One picture of every image, for people: build/<preset>/contact-sheet.png.
add_custom_target(sorvel_contact_sheet
    COMMAND ${SORVEL_ASSETGEN} ${SORVEL_ASSETGEN_FONTS} --contact-sheet ${SORVEL_RESOURCE_DIR}
        ${CMAKE_BINARY_DIR}/contact-sheet.png
    DEPENDS sorvel_resources
    COMMENT "Writing ${CMAKE_BINARY_DIR}/contact-sheet.png"
    VERBATIM)
