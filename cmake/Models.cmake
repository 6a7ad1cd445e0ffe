# Fills the model store of a development run: the tagger's weights and the common words, which are data files
# only, and the word lists of the English recognizers.
set(VELMORA_TAGGER_DATA "/usr/lib/python3/dist-packages/jieba/lac_small"
    CACHE PATH "The lac_small folder of python3-jieba")
set(VELMORA_ENGLISH_WORDS "/usr/share/dict/american-english" CACHE FILEPATH "The word list of wamerican")
set(ENTITY_MODEL_DIR "${PROJECT_BINARY_DIR}/adv_util/zh/hanlp_mtl")
set(WORD_LIST_DIR "${PROJECT_BINARY_DIR}/adv_util/en/spacy_en")
file(MAKE_DIRECTORY "${WORD_LIST_DIR}")

file(GLOB tagger_files "${VELMORA_TAGGER_DATA}/model_baseline/*" "${VELMORA_TAGGER_DATA}/*.dic")
if(NOT tagger_files)
  message(FATAL_ERROR "No tagger weights in ${VELMORA_TAGGER_DATA}: install python3-jieba")
endif()

set(tagger_config "${PROJECT_SOURCE_DIR}/src/core/nlp/tagger/config.json")
add_custom_command(
  OUTPUT "${ENTITY_MODEL_DIR}/tier.txt"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${ENTITY_MODEL_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E copy ${tagger_files} "${tagger_config}" "${ENTITY_MODEL_DIR}"
  COMMAND awk "$2 >= 10 { print $1, $2 }" "${VELMORA_TAGGER_DATA}/../dict.txt" > "${ENTITY_MODEL_DIR}/words.txt"
  COMMAND "${CMAKE_COMMAND}" -E echo base > "${ENTITY_MODEL_DIR}/tier.txt"
  DEPENDS ${tagger_files} "${tagger_config}"
  COMMENT "Packing the entity model"
  VERBATIM)

file(GLOB word_lists CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/core/anonymization/recognizers/word_lists/*.txt")
foreach(word_list ${word_lists})
  configure_file("${word_list}" "${WORD_LIST_DIR}/" COPYONLY)
endforeach()

add_custom_command(
  OUTPUT "${WORD_LIST_DIR}/common_words.txt"
  COMMAND env LC_ALL=C grep -x "[a-z]*" "${VELMORA_ENGLISH_WORDS}" | env LC_ALL=C sort -u > "${WORD_LIST_DIR}/common_words.txt"
  DEPENDS "${VELMORA_ENGLISH_WORDS}"
  COMMENT "Packing the common English words"
  VERBATIM)

add_custom_target(models DEPENDS "${ENTITY_MODEL_DIR}/tier.txt" "${WORD_LIST_DIR}/common_words.txt")
