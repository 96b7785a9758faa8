# Installs the build into a scratch prefix and checks that the installed game finds and accepts its
# content without --content, and that the desktop files are in place.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/brasslyn share/applications/brasslyn.desktop share/icons/hicolor/256x256/apps/brasslyn.png
    share/metainfo/com.brasslyn.gunsimulator.metainfo.xml share/brasslyn/content/scenes/build.json)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/brasslyn --check-content
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "0 problems in ${PREFIX}/share/brasslyn/content")
  message(FATAL_ERROR "the installed game did not check its own content (${rc}): ${out}${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
