# Assembles the page in SITE around the built module: the page's files, the
# pictures, the fonts, the icons rendered from the page's SVG, the list of
# pictures the page decodes first, and the service worker with the list of
# everything it keeps for offline play.
# Run as: cmake -DROOT=... -DPAGE=... -DSITE=... -P site.cmake
file(MAKE_DIRECTORY ${SITE}/icons ${SITE}/fonts ${SITE}/assets)
file(GLOB page_files ${PAGE}/*)
list(REMOVE_ITEM page_files ${PAGE}/sw.js ${PAGE}/icon.svg)
file(COPY ${page_files} DESTINATION ${SITE})
# Every picture folder of the art (the library itself is in the module's data).
file(GLOB art_folders LIST_DIRECTORIES true ${ROOT}/assets/*)
list(REMOVE_ITEM art_folders ${ROOT}/assets/library)
file(REMOVE_RECURSE ${SITE}/assets)
file(MAKE_DIRECTORY ${SITE}/assets)
file(COPY ${art_folders} DESTINATION ${SITE}/assets)
file(COPY /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
     DESTINATION ${SITE}/fonts)

find_program(RSVG rsvg-convert REQUIRED)
foreach(size 192 512)
  set(icon ${SITE}/icons/icon-${size}.png)
  if(NOT EXISTS ${icon} OR ${PAGE}/icon.svg IS_NEWER_THAN ${icon})
    execute_process(COMMAND ${RSVG} -w ${size} -h ${size} ${PAGE}/icon.svg -o ${icon} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

file(GLOB_RECURSE pictures RELATIVE ${SITE}/assets ${SITE}/assets/*.png ${SITE}/assets/*.jpg ${SITE}/assets/*.jpeg
     ${SITE}/assets/*.svg)
list(SORT pictures)
set(picture_json "")
foreach(picture IN LISTS pictures)
  list(APPEND picture_json "\"${picture}\"")
endforeach()
list(JOIN picture_json ",\n  " picture_json)
file(WRITE ${SITE}/pictures.json "[\n  ${picture_json}\n]\n")

# Every file but the worker itself, and a version that changes with any of them.
file(GLOB_RECURSE site_files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM site_files sw.js)
list(FILTER site_files EXCLUDE REGEX "\\.gz$")
list(SORT site_files)
set(hashes "")
set(quoted "\"./\"")
foreach(name IN LISTS site_files)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name}:${hash}\n")
  string(APPEND quoted ",\n  \"${name}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 TESSERA_SITE_VERSION)
set(TESSERA_SITE_FILES "[\n  ${quoted}\n]")
configure_file(${PAGE}/sw.js ${SITE}/sw.js @ONLY)
