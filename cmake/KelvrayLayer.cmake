# One static library per layer. Sources are picked up by folder so that adding a
# class never means editing the build files. A layer without sources yet is an
# interface library that only passes its dependencies on.
function(kelvray_layer target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# One GoogleTest executable per layer, made of every test source in its folder.
function(kelvray_test_suite target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} kelvray_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  add_dependencies(${target} kelvray_bundle)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KELVRAY_HOME=${CMAKE_BINARY_DIR}/test-home;KELVRAY_BUNDLE=${KELVRAY_BUNDLE_DIR}")
endfunction()
