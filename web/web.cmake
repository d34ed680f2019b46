# The web page, built with emscripten (make web): the core compiled to WebAssembly with
# the web platform, zlib and libpng built for the web by web/install-deps.sh.
#
# Two builds of the same sources: kesto2 is the page's program, and kesto2-script the one
# a key script runs in (web/headless-run). Only a script's end unwinds the program to its
# entry, taking the cursor and every pop-up off as a headless run does; catching that
# costs a quarter of the code, which the page itself never needs (it never throws).
set(KESTO_WEB_DEPS ${CMAKE_SOURCE_DIR}/build-web/deps CACHE PATH "zlib and libpng built for the web")

file(GLOB_RECURSE KESTO_SOURCES CONFIGURE_DEPENDS src/*.cpp)
list(FILTER KESTO_SOURCES EXCLUDE REGEX "src/(web_)?main\\.cpp$")
set(KESTO_WEB_SOURCES ${KESTO_SOURCES})
list(FILTER KESTO_WEB_SOURCES INCLUDE REGEX "src/platform/web_[^/]*\\.cpp$")
list(FILTER KESTO_SOURCES EXCLUDE REGEX "src/platform/(sdl_|headless|web_)[^/]*\\.cpp$")

# The smallest code: it loads sooner, and every key is still drawn in well under 2 ms.
add_compile_options(-Oz)
add_link_options(-Oz)
set(KESTO_WEB_JS ${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_SOURCE_DIR}/web/library.js ${CMAKE_SOURCE_DIR}/web/index.html)

function(kesto_web_program name exceptions)
  add_library(${name}_core STATIC ${KESTO_SOURCES} ${KESTO_WEB_SOURCES})
  target_include_directories(${name}_core PUBLIC src ${KESTO_WEB_DEPS}/include)
  target_link_libraries(${name}_core PUBLIC ${KESTO_WEB_DEPS}/lib/libpng.a ${KESTO_WEB_DEPS}/lib/libz.a)
  target_compile_definitions(${name}_core PUBLIC KESTO_VERSION="${PROJECT_VERSION}")
  target_compile_options(${name}_core PUBLIC ${exceptions})
  add_executable(${name} src/web_main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_core)
  set_target_properties(${name} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${KESTO_WEB_JS}")
  target_link_options(${name} PRIVATE ${exceptions}
    # Every wait of the program is one asynchronous wait of the page. Nothing in the C++
    # library, libpng or zlib ever waits, so none of it needs the unwinding code.
    "SHELL:-s ASYNCIFY=1"
    "SHELL:-s ASYNCIFY_IMPORTS=['kesto_wait']"
    "SHELL:-s ASYNCIFY_REMOVE=['std::*','png_*','inflate*','deflate*','crc32*','adler32*','_tr_*','zcalloc','zcfree']"
    "SHELL:-s ASYNCIFY_STACK_SIZE=65536"
    "SHELL:-s ENVIRONMENT=web"
    "SHELL:-s INITIAL_MEMORY=16777216"
    "SHELL:-s EXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','FS']"
    -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js")
endfunction()

kesto_web_program(kesto2 "SHELL:-s DISABLE_EXCEPTION_CATCHING=1")
kesto_web_program(kesto2-script -fexceptions)

add_custom_command(TARGET kesto2 POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html)
