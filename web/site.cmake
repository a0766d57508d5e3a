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
# The fonts cut down to the characters the game can show: Latin text and its
# punctuation, and every character of the library's captions; anything else
# falls back to the browser's own sans-serif. Kept whole without fontTools.
set(font_folder /usr/share/fonts/truetype/dejavu)
file(GLOB library_files ${ROOT}/assets/library/*.json)
set(captions ${SITE}/../captions.txt)
file(WRITE ${captions} "")
foreach(library IN LISTS library_files)
  file(READ ${library} text)
  file(APPEND ${captions} "${text}")
endforeach()
foreach(font DejaVuSans DejaVuSans-Bold)
  set(whole ${font_folder}/${font}.ttf)
  set(cut ${SITE}/fonts/${font}.ttf)
  execute_process(COMMAND /usr/bin/python3 -m fontTools.subset ${whole}
                          --unicodes=U+0020-007E,U+00A0-00FF,U+2010-2030,U+20AC,U+2122,U+2190-2193
                          --text-file=${captions} --layout-features=* --output-file=${cut}
                  RESULT_VARIABLE cut_failed OUTPUT_QUIET ERROR_QUIET)
  if(cut_failed)
    message(STATUS "fontTools is missing: ${font} goes whole")
    file(COPY ${whole} DESTINATION ${SITE}/fonts)
  endif()
endforeach()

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
