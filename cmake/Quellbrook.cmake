# Each area of the tree is one static library whose sources are every .cpp in
# its folder (recursively), so adding a file needs no edit here.
function(qb_area_library target dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    # A folder still being written: headers only, nothing to compile yet.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test program per area, labelled with the area so `ctest -L <label>` runs it.
# Every .cpp under dir becomes part of the program; tests are discovered by gtest.
# OFFSCREEN programs open windows, GL or audio and get the offscreen set-up;
# SUPPORT names shared helpers from tests/support that the program links.
function(qb_area_tests target dir label)
  cmake_parse_arguments(ARG "OFFSCREEN" "" "DEPS;SUPPORT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(ARG_OFFSCREEN)
    list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/support/OffscreenTestSetup.cpp)
  endif()
  foreach(helper ${ARG_SUPPORT})
    list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/support/${helper}.cpp)
  endforeach()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
  target_compile_definitions(${target} PRIVATE
    QB_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QB_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()
