# The program as a web page: kavelo.js and kavelo.wasm, the content and fonts packed into
# kavelo.data, and the page, its service worker and manifest beside them.
function(kavelo_web_page target)
  set(web "${CMAKE_SOURCE_DIR}/browser")
  set(fonts /usr/share/fonts/truetype/dejavu)
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    # cairo calls some callbacks through pointers of another signature, which WebAssembly
    # refuses.
    -sEMULATE_FUNCTION_POINTER_CASTS=1
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sFETCH=1
    "-sEXPORTED_RUNTIME_METHODS=@${web}/exported-runtime-methods.json"
    # SDL's audio resumes the browser's audio context through these.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json"
    "SHELL:--pre-js ${web}/pre.js"
    # SHELL: keeps each flag with its value (CMake drops repeated flags otherwise).
    "SHELL:--preload-file ${KAVELO_SOURCE_CONTENT}@/content"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/pre.js")
  set(copies)
  foreach(page_file index.html service-worker.js manifest.webmanifest)
    set(copy "${CMAKE_BINARY_DIR}/site/${page_file}")
    add_custom_command(OUTPUT "${copy}" DEPENDS "${web}/${page_file}"
      COMMAND ${CMAKE_COMMAND} -E copy "${web}/${page_file}" "${copy}")
    list(APPEND copies "${copy}")
  endforeach()
  add_custom_target(${target}_page DEPENDS ${copies})
  add_dependencies(${target} ${target}_page)
endfunction()
