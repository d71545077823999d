# The libraries of the browser build, from the prefix `scripts/web` fills (BEATBOUT_WEB_PREFIX):
# the same target names as on desktop, so the modules' lists stay as they are. There is no libcurl
# (the engine fetches through the browser) and no epoxy (WebGL 2 is the GLES 3.0 header).
if(NOT BEATBOUT_WEB_PREFIX)
  message(FATAL_ERROR "BEATBOUT_WEB_PREFIX is not set: build the browser version with scripts/web")
endif()
# The threads build: every file compiled and linked with -pthread (the libraries of its prefix were
# too; a library without it cannot be linked into shared memory).
option(BEATBOUT_WEB_THREADS "build the page with worker threads (needs the prefix built with -pthread)" OFF)
if(BEATBOUT_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()

list(PREPEND CMAKE_FIND_ROOT_PATH ${BEATBOUT_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${BEATBOUT_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${BEATBOUT_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_USE_CMAKE_PREFIX_PATH OFF)
# The C library has pthread's functions (no threads start without -pthread): spdlog's package asks.
set(CMAKE_HAVE_LIBC_PTHREAD ON CACHE BOOL "")
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(simdjson CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
target_link_libraries(PkgConfig::VORBISFILE INTERFACE PkgConfig::OGG)  # static: named by nobody's Libs
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Debian's stb package brings a compiled library; the prefix has the headers only: compile them once.
file(WRITE ${CMAKE_BINARY_DIR}/stb_impl.c
     "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(web_stb STATIC ${CMAKE_BINARY_DIR}/stb_impl.c)
target_include_directories(web_stb PRIVATE ${BEATBOUT_WEB_PREFIX}/include/stb)
target_link_libraries(PkgConfig::STB INTERFACE web_stb)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)

# web_library(TARGET [LIB file] [INCLUDE dir]): an imported target over one file of the prefix.
function(web_library target)
  cmake_parse_arguments(ARG "" "LIB" "INCLUDE;LINK" ${ARGN})
  if(ARG_LIB)
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${BEATBOUT_WEB_PREFIX}/lib/${ARG_LIB})
  else()
    add_library(${target} INTERFACE IMPORTED GLOBAL)
  endif()
  if(ARG_INCLUDE)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}")
  endif()
  if(ARG_LINK)
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LINK}")
  endif()
endfunction()
web_library(glm::glm INCLUDE ${BEATBOUT_WEB_PREFIX}/include)
web_library(SQLite::SQLite3 LIB libsqlite3.a INCLUDE ${BEATBOUT_WEB_PREFIX}/include)
web_library(OpenSSL::Crypto LIB libcrypto.a INCLUDE ${BEATBOUT_WEB_PREFIX}/include)
# Nothing to link: the fetch API and WebGL come with the page; threads only in a threads build.
web_library(CURL::libcurl)
web_library(PkgConfig::EPOXY)
if(NOT TARGET Threads::Threads)  # a library's package may have looked for it already (no flags then)
  web_library(Threads::Threads)
endif()

# C++ exceptions are caught in the engine and the game (the browser's default aborts at a throw).
# Coroutines hand over to each other by tail calls (every current browser runs them): a task that
# ends resumes the one awaiting it with a guaranteed tail call, which this compiler refuses without
# the feature.
# Only those: with the feature on, this compiler also turns ordinary calls in tail position into
# tail calls, and for a call whose arguments are passed as copies (a shared_ptr or a string by
# value: wasm32 copies them into the caller's stack frame) it releases the frame before the jump,
# so the callee's own locals land on the copies before it reads them. A thunk of a virtual
# function taking shared_ptrs by value did exactly that (Test2Tab::SetResource: the stored icon
# held a pointer into the controller, and the controller's destructor jumped through it). The
# check below builds that case with these options and runs it.
set(BEATBOUT_WEB_CODEGEN -fexceptions -mtail-call -fno-optimize-sibling-calls)
add_compile_options(${BEATBOUT_WEB_CODEGEN})
add_link_options(${BEATBOUT_WEB_CODEGEN})
if(NOT BEATBOUT_WEB_TAIL_CALLS_OK STREQUAL "${BEATBOUT_WEB_CODEGEN}")  # checked once per set of options
  try_run(tail_calls_run tail_calls_built ${CMAKE_BINARY_DIR}/web-checks ${CMAKE_SOURCE_DIR}/cmake/web/ByValueTailCall.cpp
          COMPILE_DEFINITIONS -O2 ${BEATBOUT_WEB_CODEGEN} LINK_OPTIONS -O2 ${BEATBOUT_WEB_CODEGEN}
          CXX_STANDARD 20 COMPILE_OUTPUT_VARIABLE tail_calls_log RUN_OUTPUT_VARIABLE tail_calls_out)
  if(NOT tail_calls_built)
    message(FATAL_ERROR "cmake/web/ByValueTailCall.cpp does not build with the web options:\n${tail_calls_log}")
  elseif(NOT tail_calls_run EQUAL 0)
    message(FATAL_ERROR "the web compiler mixes up arguments passed by value across a tail call "
                        "(cmake/web/ByValueTailCall.cpp): ${tail_calls_out}")
  endif()
  set(BEATBOUT_WEB_TAIL_CALLS_OK "${BEATBOUT_WEB_CODEGEN}" CACHE INTERNAL "the options cmake/web/ByValueTailCall.cpp ran right with")
endif()
