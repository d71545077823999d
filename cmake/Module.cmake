# beatbout_library(NAME SOURCES ... [DEPS ...]): a static library of one module.
# Sources are relative to the calling folder; includes are rooted at src/ ("engine/audio/Mixer.h").
set(BEATBOUT_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

function(beatbout_warnings target)
  target_compile_options(${target} PRIVATE ${BEATBOUT_WARNINGS})
endfunction()

if(BEATBOUT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(beatbout_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  beatbout_warnings(${name})
endfunction()

# beatbout_add_subdirectories(): adds every direct subfolder that has a CMakeLists.txt, in name order.
function(beatbout_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# beatbout_test(NAME SOURCES... DEPS...): one GoogleTest executable, registered with CTest.
function(beatbout_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # engine_loop: the frame hooks the shared frame harness (tests/support/FrameHarness.h) installs.
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} engine_loop GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE BEATBOUT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             BEATBOUT_CORPUS_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures/corpus")
  beatbout_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()
