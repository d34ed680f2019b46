# The web page, built with emscripten (make web): the core compiled to WebAssembly with
# the web platform, zlib and libpng built for the web by web/install-deps.sh.
set(KESTO_WEB_DEPS ${CMAKE_SOURCE_DIR}/build-web/deps CACHE PATH "zlib and libpng built for the web")

file(GLOB_RECURSE KESTO_SOURCES CONFIGURE_DEPENDS src/*.cpp)
list(FILTER KESTO_SOURCES EXCLUDE REGEX "src/(web_)?main\\.cpp$")
set(KESTO_WEB_SOURCES ${KESTO_SOURCES})
list(FILTER KESTO_WEB_SOURCES INCLUDE REGEX "src/platform/web_[^/]*\\.cpp$")
list(FILTER KESTO_SOURCES EXCLUDE REGEX "src/platform/(sdl_|headless|web_)[^/]*\\.cpp$")

# The end of a key script unwinds the program to its entry, as in a headless run. The
# smallest code: it loads sooner, and every key is still drawn in well under 2 ms.
add_compile_options(-fexceptions -Oz)
add_link_options(-fexceptions -Oz)

add_library(kesto_core STATIC ${KESTO_SOURCES})
target_include_directories(kesto_core PUBLIC src ${KESTO_WEB_DEPS}/include)
target_link_libraries(kesto_core PUBLIC ${KESTO_WEB_DEPS}/lib/libpng.a ${KESTO_WEB_DEPS}/lib/libz.a)
target_compile_definitions(kesto_core PUBLIC KESTO_VERSION="${PROJECT_VERSION}")

add_library(kesto_web STATIC ${KESTO_WEB_SOURCES})
target_link_libraries(kesto_web PUBLIC kesto_core)

add_executable(kesto2 src/web_main.cpp)
target_link_libraries(kesto2 PRIVATE kesto_web)
set(KESTO_WEB_JS ${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_SOURCE_DIR}/web/library.js ${CMAKE_SOURCE_DIR}/web/index.html)
set_target_properties(kesto2 PROPERTIES SUFFIX ".js" LINK_DEPENDS "${KESTO_WEB_JS}")
target_link_options(kesto2 PRIVATE
  # Every wait of the program is one asynchronous wait of the page. Nothing in the C++
  # library, libpng or zlib ever waits, so none of it needs the unwinding code.
  "SHELL:-s ASYNCIFY=1"
  "SHELL:-s ASYNCIFY_IMPORTS=['kesto_wait']"
  "SHELL:-s ASYNCIFY_REMOVE=['std::*','png_*','deflate*','crc32*','adler32*','_tr_*','zcalloc','zcfree']"
  "SHELL:-s ASYNCIFY_STACK_SIZE=65536"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s INITIAL_MEMORY=16777216"
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','FS']"
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js")

add_custom_command(TARGET kesto2 POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html)
