# velmora_layer(<folder> <library>...) makes the static library velmora_<folder> of src/<folder>.
# Files under a folder named windows/ are built on Windows only.
function(velmora_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${name}/*.cpp" "${name}/*.h")
  if(NOT WIN32)
    list(FILTER sources EXCLUDE REGEX "/src/.*/windows/")
  endif()
  add_library(velmora_${name} STATIC ${sources})
  target_include_directories(velmora_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(velmora_${name} PUBLIC ${ARGN})
endfunction()
