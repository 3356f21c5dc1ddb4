# Folder-per-subsystem build: every folder with a CMakeLists.txt is picked up on its own, so a new subsystem
# never has to edit a shared list. Each folder declares its target with one of the functions below.

# Adds every folder below DIR, at any depth, that has a CMakeLists.txt, in name order. Folders never list
# their children: src/platform/nrbf is found whether or not src/platform has a CMakeLists of its own.
function(cryptmoor_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${dir}/${child})
      if(EXISTS ${dir}/${child}/CMakeLists.txt)
        add_subdirectory(${dir}/${child})
      endif()
      cryptmoor_add_subdirectories(${dir}/${child})
    endif()
  endforeach()
endfunction()

# cryptmoor_library(NAME <target> [DEPS <targets...>])
# A static library of the folder's own .cpp files (not its subfolders: those are targets of their own).
# Headers are included by their path under src/, for example "platform/Random.h".
function(cryptmoor_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
endfunction()

# cryptmoor_test(NAME <target> [DEPS <targets...>] [LABELS <labels...>] [WINDOW])
# One GoogleTest executable of the folder's .cpp files; every test case becomes its own CTest test.
# Tests run from the source tree so that content/ and tests/fixtures/ are found by relative path too.
# WINDOW marks tests that open an OpenGL context: under the sanitizers their leak check is off, because the
# GL driver keeps allocations for the life of the process that cannot be traced back to our code (the leak
# check still covers everything the headless tests run).
function(cryptmoor_test)
  cmake_parse_arguments(ARG "WINDOW" "NAME" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a test folder just begun
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${ARG_NAME} PRIVATE
    CRYPTMOOR_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    CRYPTMOOR_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
  set(props "")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_WINDOW AND CRYPTMOOR_SANITIZE)
    list(APPEND props ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  endif()
  if(props)
    gtest_discover_tests(${ARG_NAME} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
  else()
    gtest_discover_tests(${ARG_NAME} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

# cryptmoor_bench(NAME <target> [DEPS <targets...>])
# A Google Benchmark program; `make bench` runs every one of them.
function(cryptmoor_bench)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${ARG_NAME} PRIVATE CRYPTMOOR_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/bench)
endfunction()
