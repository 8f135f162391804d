# The program as a web site: kavelo.js and kavelo.wasm, the content and fonts packed into
# kavelo.data (in program/), then the finished site made from them and the page's files in
# browser/ (site/: versioned names, precompressed copies, the service worker's list; see
# browser/site.mjs). The `site` target makes it.
function(kavelo_web_page target)
  set(web "${CMAKE_SOURCE_DIR}/browser")
  set(fonts /usr/share/fonts/truetype/dejavu)
  set(program "${CMAKE_BINARY_DIR}/program")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${program}")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sFETCH=1
    # SDL's renderer asks for no WebGL extension; enabling them all costs the start a lot.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    "-sEXPORTED_RUNTIME_METHODS=@${web}/exported-runtime-methods.json"
    # SDL's audio resumes the browser's audio context through these.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json"
    "SHELL:--pre-js ${web}/pre.js"
    # SHELL: keeps each flag with its value (CMake drops repeated flags otherwise).
    "SHELL:--preload-file ${KAVELO_SOURCE_CONTENT}@/content"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/pre.js")

  find_program(KAVELO_NODE node REQUIRED)
  file(GLOB page_files CONFIGURE_DEPENDS "${web}/*.html" "${web}/*.js" "${web}/*.webmanifest"
       "${web}/site*.mjs" "${web}/icons.mjs")
  set(stamp "${CMAKE_BINARY_DIR}/site.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${KAVELO_NODE}" "${web}/site.mjs" --program "${program}" --page "${web}"
            --out "${CMAKE_BINARY_DIR}/site"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${target} ${page_files}
    COMMENT "Making the web site in ${CMAKE_BINARY_DIR}/site")
  add_custom_target(site ALL DEPENDS "${stamp}")
endfunction()
