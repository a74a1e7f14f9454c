# The bundle: the files under bundle/ copied as they are, plus what the
# generators in tools/ write (they add their outputs to kelvray_bundle).
add_custom_target(kelvray_bundle ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/bundle ${KELVRAY_BUNDLE_DIR}
  COMMENT "Assembling the game's bundle")
