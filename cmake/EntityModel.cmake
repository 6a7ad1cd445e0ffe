# Packs the tagger's weights into the model folder of a development run. Only data files are taken.
set(VELMORA_TAGGER_DATA "/usr/lib/python3/dist-packages/jieba/lac_small"
    CACHE PATH "The lac_small folder of python3-jieba")
set(ENTITY_MODEL_DIR "${PROJECT_BINARY_DIR}/adv_util/zh/hanlp_mtl")

file(GLOB tagger_files "${VELMORA_TAGGER_DATA}/model_baseline/*" "${VELMORA_TAGGER_DATA}/*.dic")
if(NOT tagger_files)
  message(FATAL_ERROR "No tagger weights in ${VELMORA_TAGGER_DATA}: install python3-jieba")
endif()

set(tagger_config "${PROJECT_SOURCE_DIR}/src/core/nlp/tagger/config.json")
add_custom_command(
  OUTPUT "${ENTITY_MODEL_DIR}/tier.txt"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${ENTITY_MODEL_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E copy ${tagger_files} "${tagger_config}" "${ENTITY_MODEL_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E echo base > "${ENTITY_MODEL_DIR}/tier.txt"
  DEPENDS ${tagger_files} "${tagger_config}"
  COMMENT "Packing the entity model")
add_custom_target(entity_model DEPENDS "${ENTITY_MODEL_DIR}/tier.txt")
