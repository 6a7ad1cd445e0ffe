# What `cmake --install` puts under its prefix. The folders are fixed, because the programs in bin/ know a
# packaged build by the share/velmora/ beside them.
install(TARGETS velmora velmora-eval DESTINATION bin)
install(DIRECTORY eval/gold eval/baselines DESTINATION share/velmora/eval)
install(FILES src/gui/icons/velmora.svg DESTINATION share/icons/hicolor/scalable/apps)

install(CODE "set(ENTITY_MODEL_DIR \"${ENTITY_MODEL_DIR}\")")
install(CODE "set(WORD_LIST_DIR \"${WORD_LIST_DIR}\")")
install(SCRIPT packaging/assemble.cmake)

set(licenses share/doc/velmora/licenses)
install(FILES packaging/NOTICES.txt DESTINATION share/doc/velmora)
install(FILES "${LUCIDE_DIR}/package/LICENSE" DESTINATION ${licenses} RENAME lucide)
# Slimmed systems and other distributions lack Debian's copies.
install(FILES /usr/share/common-licenses/Apache-2.0 /usr/share/common-licenses/MPL-2.0 DESTINATION ${licenses} OPTIONAL)
foreach(package libmupdf-dev libeigen3-dev nlohmann-json3-dev python3-jieba wamerican)
  file(REAL_PATH /usr/share/doc/${package}/copyright notice)
  install(FILES "${notice}" DESTINATION ${licenses} RENAME ${package} OPTIONAL)
endforeach()
