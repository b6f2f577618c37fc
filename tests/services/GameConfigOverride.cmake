# Configures a project that includes GameConfig with values given on the command line, as a
# release build passes the real ids, and checks the generated header: every given value
# arrives as one C++ string literal, the others keep their defaults.
# Run as: cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<empty folder> -P GameConfigOverride.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/project/CMakeLists.txt
    "cmake_minimum_required(VERSION 3.25)\n"
    "project(GameConfigOverride NONE)\n"
    "list(APPEND CMAKE_MODULE_PATH \"${SOURCE_DIR}/cmake\")\n"
    "include(GameConfig)\n")

set(banner "ca-app-pub-1234567890123456/9876543210")
set(device "0123456789abcdef0123456789ABCDEF")
set(board "CgkI9abcdefghij004")
# Quotes and backslashes must not end the literal early.
set(address [[https://example.org/"page"\]])
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/project -B ${WORK_DIR}/build
        -DSORVEL_ADMOB_BANNER_UNIT=${banner} -DSORVEL_ADMOB_TEST_DEVICE_8=${device}
        -DSORVEL_LEADERBOARD_ENDLESS=${board} -DSORVEL_SOCIAL_WEB_ADDRESS=${address}
    RESULT_VARIABLE result
    OUTPUT_QUIET
    ERROR_VARIABLE diagnostics)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Configuring with given values failed:\n${diagnostics}")
endif()

file(READ ${WORK_DIR}/build/generated/sorvel/GameConfig.h header)
set(expected
    "kAdmobBannerUnit = \"${banner}\";"
    "\"${device}\",\n};"
    "\"${board}\"}"
    [[kSocialWebAddress = "https://example.org/\"page\"\\";]]
    "kAdmobStartInterstitialUnit = \"ca-app-pub-0000000000000000/0000000002\";")
foreach(text IN LISTS expected)
    string(FIND "${header}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The generated header lacks ${text}:\n${header}")
    endif()
endforeach()
