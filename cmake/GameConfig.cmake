# Configuration values of the build: ad units, test devices, game-service and leaderboard ids,
# store and social addresses, the connectivity probe host. The defaults are placeholders of
# the right form; a release build passes the real ones, e.g.
#   cmake --preset release -DSORVEL_ADMOB_BANNER_UNIT=ca-app-pub-.../...
# Everything ends up in one generated header, <build>/generated/sorvel/GameConfig.h.

set(SORVEL_ADMOB_BANNER_UNIT "ca-app-pub-0000000000000000/0000000001" CACHE STRING
    "AdMob ad unit of the menu banner")
set(SORVEL_ADMOB_START_INTERSTITIAL_UNIT "ca-app-pub-0000000000000000/0000000002" CACHE STRING
    "AdMob ad unit of the interstitial shown when the menu first opens")
set(SORVEL_ADMOB_PLAY_INTERSTITIAL_UNIT "ca-app-pub-0000000000000000/0000000003" CACHE STRING
    "AdMob ad unit of the interstitials once a game screen has been built")
foreach(index RANGE 1 8)
    set(SORVEL_ADMOB_TEST_DEVICE_${index} "0000000000000000000000000000000${index}" CACHE STRING
        "AdMob test device ${index}, registered in non-release builds")
endforeach()

set(SORVEL_GOOGLE_CLIENT_ID "000000000000" CACHE STRING
    "Google Play Games application id (12 digits)")
set(SORVEL_LEADERBOARD_MOVE "PLACEHOLDERBOARD01" CACHE STRING "Leaderboard id of the move mode")
set(SORVEL_LEADERBOARD_TIME "PLACEHOLDERBOARD02" CACHE STRING "Leaderboard id of the time mode")
set(SORVEL_LEADERBOARD_ACTION "PLACEHOLDERBOARD03" CACHE STRING
    "Leaderboard id of the action mode")
set(SORVEL_LEADERBOARD_ENDLESS "PLACEHOLDERBOARD04" CACHE STRING
    "Leaderboard id of the endless mode")

set(SORVEL_STORE_ADDRESS "https://play.google.com" CACHE STRING
    "Web address of the app store; the game's page is under /store/apps/details")
set(SORVEL_PACKAGE_ID "com.example.sorvel" CACHE STRING "Package identifier of the game")
set(SORVEL_SOCIAL_PAGE_ID "000000000000000" CACHE STRING "Social network page id (15 digits)")
set(SORVEL_SOCIAL_WEB_ADDRESS "https://www.facebook.com/" CACHE STRING
    "Web address of the social network; the page id is appended to it")
set(SORVEL_CONNECTIVITY_HOST "www.google.com" CACHE STRING
    "Well-known host whose reachability tells whether the network is up")

# A value of the wrong form still builds (the services only pass it on), but says so.
function(sorvel_check_config name pattern)
    if(NOT "${${name}}" MATCHES "^${pattern}$")
        message(WARNING "${name} = \"${${name}}\" does not have the expected form ${pattern}")
    endif()
endfunction()

set(admob_unit "ca-app-pub-[0-9]+/[0-9]+")
sorvel_check_config(SORVEL_ADMOB_BANNER_UNIT ${admob_unit})
sorvel_check_config(SORVEL_ADMOB_START_INTERSTITIAL_UNIT ${admob_unit})
sorvel_check_config(SORVEL_ADMOB_PLAY_INTERSTITIAL_UNIT ${admob_unit})
foreach(index RANGE 1 8)
    sorvel_check_config(SORVEL_ADMOB_TEST_DEVICE_${index} "[0-9A-Fa-f]+")
endforeach()
sorvel_check_config(SORVEL_GOOGLE_CLIENT_ID "[0-9]+")
foreach(mode MOVE TIME ACTION ENDLESS)
    sorvel_check_config(SORVEL_LEADERBOARD_${mode} "[0-9A-Za-z_-]+")
endforeach()
sorvel_check_config(SORVEL_SOCIAL_PAGE_ID "[0-9]+")
sorvel_check_config(SORVEL_CONNECTIVITY_HOST "[0-9A-Za-z.-]+")
sorvel_check_config(SORVEL_PACKAGE_ID "[0-9A-Za-z_.]+")

# Each value goes into a C++ string literal; backslashes and quotes are escaped so no value can
# end the literal early.
set(config_names SORVEL_ADMOB_BANNER_UNIT SORVEL_ADMOB_START_INTERSTITIAL_UNIT
    SORVEL_ADMOB_PLAY_INTERSTITIAL_UNIT SORVEL_GOOGLE_CLIENT_ID SORVEL_LEADERBOARD_MOVE
    SORVEL_LEADERBOARD_TIME SORVEL_LEADERBOARD_ACTION SORVEL_LEADERBOARD_ENDLESS
    SORVEL_STORE_ADDRESS SORVEL_PACKAGE_ID SORVEL_SOCIAL_PAGE_ID SORVEL_SOCIAL_WEB_ADDRESS
    SORVEL_CONNECTIVITY_HOST)
foreach(index RANGE 1 8)
    list(APPEND config_names SORVEL_ADMOB_TEST_DEVICE_${index})
endforeach()
foreach(name IN LISTS config_names)
    string(REPLACE "\\" "\\\\" literal "${${name}}")
    string(REPLACE "\"" "\\\"" literal "${literal}")
    set(${name}_LITERAL "${literal}")
endforeach()

set(SORVEL_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/GameConfig.h.in
    ${SORVEL_GENERATED_INCLUDE}/sorvel/GameConfig.h @ONLY)
