# Bakes content/ into the build folder: SVG art to PNG (rsvg-convert), sound recipes to 48 kHz WAV
# (tools/soundbake), and every JSON file copied as it is. Each output has its own rule, so a change
# re-bakes only what it touches.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(_content_src ${CMAKE_SOURCE_DIR}/content)
set(_content_outputs)

file(GLOB_RECURSE _json_files CONFIGURE_DEPENDS RELATIVE ${_content_src} ${_content_src}/*.json)
foreach(rel IN LISTS _json_files)
  if(rel MATCHES "^sounds/")
    continue()
  endif()
  set(out ${BRASSLYN_CONTENT_OUT}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_content_src}/${rel} ${out}
    DEPENDS ${_content_src}/${rel} VERBATIM)
  list(APPEND _content_outputs ${out})
endforeach()

# An SVG's scale comes from its own width/height: one SVG user unit is one PNG pixel.
file(GLOB_RECURSE _svg_files CONFIGURE_DEPENDS RELATIVE ${_content_src} ${_content_src}/*.svg)
foreach(rel IN LISTS _svg_files)
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(out ${BRASSLYN_CONTENT_OUT}/${rel_png})
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${RSVG_CONVERT} -f png -o ${out} ${_content_src}/${rel}
    DEPENDS ${_content_src}/${rel} VERBATIM)
  list(APPEND _content_outputs ${out})
endforeach()

file(GLOB_RECURSE _font_files CONFIGURE_DEPENDS RELATIVE ${_content_src} ${_content_src}/*.ttf ${_content_src}/*.txt)
foreach(rel IN LISTS _font_files)
  set(out ${BRASSLYN_CONTENT_OUT}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_content_src}/${rel} ${out}
    DEPENDS ${_content_src}/${rel} VERBATIM)
  list(APPEND _content_outputs ${out})
endforeach()

# Sound recipes: content/sounds/NAME.json -> content/sounds/NAME.wav, made by our own synthesiser.
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/soundbake/main.cpp)
  file(GLOB_RECURSE _soundbake_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/soundbake/*.cpp)
  add_executable(soundbake ${_soundbake_sources})
  target_link_libraries(soundbake PRIVATE nlohmann_json::nlohmann_json)
  file(GLOB_RECURSE _sound_files CONFIGURE_DEPENDS RELATIVE ${_content_src} ${_content_src}/sounds/*.json)
  foreach(rel IN LISTS _sound_files)
    string(REGEX REPLACE "\\.json$" ".wav" rel_wav ${rel})
    set(out ${BRASSLYN_CONTENT_OUT}/${rel_wav})
    get_filename_component(out_dir ${out} DIRECTORY)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND soundbake ${_content_src}/${rel} ${out}
      DEPENDS ${_content_src}/${rel} soundbake VERBATIM)
    list(APPEND _content_outputs ${out})
  endforeach()
endif()

add_custom_target(brasslyn_content ALL DEPENDS ${_content_outputs})
