# The browser build: Emscripten's own toolchain file, plus the folder where
# platform/web/build-deps.sh put zlib, libpng, FreeType and pugixml built for WebAssembly.
find_program(SORVEL_EMCC emcc REQUIRED)
file(REAL_PATH "${SORVEL_EMCC}" emcc_real)
get_filename_component(emscripten_root "${emcc_real}" DIRECTORY)
include("${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

set(SORVEL_WEB_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/prefix" CACHE PATH
    "Prefix of the C libraries built for WebAssembly")
list(APPEND CMAKE_FIND_ROOT_PATH "${SORVEL_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${SORVEL_WEB_DEPS}")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SORVEL_WEB_DEPS)

# The scene-file reader catches the JSON library's exceptions; without this a throw would abort.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
# Headers of C++20 that this Emscripten's standard library lacks.
if(NOT EXISTS "${emscripten_root}/cache/sysroot/include/c++/v1/source_location")
    string(APPEND CMAKE_CXX_FLAGS_INIT " -isystem ${CMAKE_CURRENT_LIST_DIR}/../platform/web/compat")
endif()
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
