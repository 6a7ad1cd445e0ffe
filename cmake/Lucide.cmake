# The outline icons come from the Lucide set, which npm fetches into the build folder once.
set(LUCIDE_VERSION 0.562.0)
set(LUCIDE_SHA256 130df9ae82df20d2f8fcb5a2f8c1cae8d6161f713cf620d52795ef6837b132e0)
set(LUCIDE_DIR "${PROJECT_BINARY_DIR}/lucide-${LUCIDE_VERSION}")

# The keys of lucide_stroke_icon. "key=name" is a key that draws another icon than the one it names.
set(LUCIDE_KEYS
    arrow_right check check_circle_2=circle-check chevron_down chevron_left chevron_right circle_dot clipboard_check
    clipboard_paste copy download eye file_check_2=file-check file_output=file-down file_scan file_text folder
    history inbox info lightbulb loader_circle panel_left panel_top rotate_ccw scan_search scroll_text settings
    shield_check table triangle_alert type x)

function(fetch_lucide folder)
  find_program(NPM npm REQUIRED)
  set(archive "${folder}/lucide-static-${LUCIDE_VERSION}.tgz")
  file(MAKE_DIRECTORY "${folder}")
  execute_process(
    COMMAND "${NPM}" pack --prefer-offline --ignore-scripts --loglevel=error lucide-static@${LUCIDE_VERSION}
    WORKING_DIRECTORY "${folder}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(SHA256 "${archive}" digest)
  if(NOT digest STREQUAL LUCIDE_SHA256)
    message(FATAL_ERROR "${archive} has the SHA-256 ${digest}, not ${LUCIDE_SHA256}")
  endif()
  file(ARCHIVE_EXTRACT INPUT "${archive}" DESTINATION "${folder}" PATTERNS package/LICENSE package/icons)
  file(TOUCH "${folder}/complete")
endfunction()

# Embeds each icon in use as :/lucide/<key>, and their licence as :/lucide/LICENSE.
function(embed_lucide target)
  set(folder "${LUCIDE_DIR}")
  if(NOT EXISTS "${folder}/complete")
    fetch_lucide("${folder}")
  endif()
  set(files "${folder}/package/LICENSE")
  set_source_files_properties(${files} PROPERTIES QT_RESOURCE_ALIAS LICENSE)
  foreach(entry IN LISTS LUCIDE_KEYS)
    string(REGEX REPLACE "=.*" "" key "${entry}")
    string(REGEX REPLACE ".*=" "" name "${entry}")
    string(REPLACE "_" "-" name "${name}")
    set(file "${folder}/package/icons/${name}.svg")
    set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "${key}")
    list(APPEND files "${file}")
  endforeach()
  qt_add_resources(${target} lucide PREFIX /lucide FILES ${files})
endfunction()
