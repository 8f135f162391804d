# The browser build's libraries: built from Debian's sources into one prefix by scripts/web-deps
# and linked by full path, since emscripten turns "-lSDL2" and friends into its own ports, which
# it would download.
set(KAVELO_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-prefix"
    CACHE PATH "Where scripts/web-deps installed the WebAssembly libraries")

# An imported target `name` over the prefix's static archives `archives`, with `includes`
# (folders under the prefix's include/) besides include/ itself.
function(kavelo_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ARCHIVES;INCLUDES")
  list(TRANSFORM arg_ARCHIVES PREPEND "${KAVELO_WEB_PREFIX}/lib/")
  list(TRANSFORM arg_INCLUDES PREPEND "${KAVELO_WEB_PREFIX}/include/")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${arg_ARCHIVES}"
    INTERFACE_INCLUDE_DIRECTORIES "${KAVELO_WEB_PREFIX}/include;${arg_INCLUDES}")
endfunction()

# The C++ library of this emscripten has no <coroutine>; web-deps puts one beside it.
add_compile_options(-isystem "${KAVELO_WEB_PREFIX}/include/compat")

kavelo_web_library(Threads::Threads)
kavelo_web_library(nlohmann_json::nlohmann_json)
kavelo_web_library(box2d::box2d ARCHIVES libbox2d.a)
kavelo_web_library(SQLite::SQLite3 ARCHIVES libsqlite3.a)
kavelo_web_library(SDL2::SDL2 ARCHIVES libSDL2.a INCLUDES SDL2)
kavelo_web_library(SDL2_ttf::SDL2_ttf ARCHIVES libSDL2_ttf.a libfreetype.a libz.a INCLUDES SDL2)
kavelo_web_library(SDL2_mixer::SDL2_mixer ARCHIVES libSDL2_mixer.a INCLUDES SDL2)
kavelo_web_library(PkgConfig::CAIRO ARCHIVES libcairo.a libpixman-1.a libpng16.a libz.a
                   INCLUDES cairo)
