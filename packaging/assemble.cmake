# Run by `cmake --install`: makes the model archives, and the files that depend on them or on the prefix.
# They are made in the destination, so that installing as another user leaves the build folder alone.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(share "${prefix}/share")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${share}/velmora")

# Sets <name>_sha256. The tier marker stays out: it is written when the model is provisioned.
function(pack_model name folder)
  set(archive "$ENV{DESTDIR}${share}/velmora/${name}.zip")
  message(STATUS "Packing: ${archive}")
  file(GLOB files RELATIVE "${folder}" "${folder}/*")
  list(REMOVE_ITEM files tier.txt)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E tar cf "${archive}" --format=zip ${files}
    WORKING_DIRECTORY "${folder}" COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD "${archive}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(SHA256 "${archive}" digest)
  set(${name}_sha256 "${digest}" PARENT_SCOPE)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${share}/velmora/${name}.zip")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

pack_model(spacy_en "${WORD_LIST_DIR}")
pack_model(hanlp_mtl "${ENTITY_MODEL_DIR}")

foreach(file velmora/bootstrap.json applications/velmora.desktop)
  get_filename_component(name "${file}" NAME)
  message(STATUS "Writing: $ENV{DESTDIR}${share}/${file}")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/${name}.in" "$ENV{DESTDIR}${share}/${file}" NO_SOURCE_PERMISSIONS @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${share}/${file}")
endforeach()
