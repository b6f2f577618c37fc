# Writes the service worker of the built folder with a version made of the files it stores, so
# any change to the build gives the browser a new worker to install.
#   cmake -DFOLDER=<build/web> -DTEMPLATE=<sw.js.in> -P ServiceWorker.cmake
set(digests "")
foreach(file index.html page-texts.js sorvel.js sorvel.wasm sorvel.data manifest.json
        icon-192.png icon-512.png icon-maskable-512.png)
    if(NOT EXISTS "${FOLDER}/${file}")
        message(FATAL_ERROR "web: the service worker stores ${file}, which the build lacks")
    endif()
    file(SHA256 "${FOLDER}/${file}" digest)
    string(APPEND digests "${digest}")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 SORVEL_WEB_VERSION)
configure_file("${TEMPLATE}" "${FOLDER}/sw.js" @ONLY)
