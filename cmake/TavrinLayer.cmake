# tavrin_layer(NAME DIR DEPS...): a static library of every source file in DIR and its
# subfolders but main.cpp. Platform folders for other systems (macos/, windows/) are left out on
# Linux; src/ui/windows holds the application's windows and is kept.
function(tavrin_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/(macos|windows)/")
  if(dir STREQUAL "src/ui")
    file(GLOB_RECURSE app_windows CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/src/ui/windows/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/ui/windows/*.h)
    list(APPEND sources ${app_windows})
  endif()
  # An executable's main() belongs to the executable, not to the layer it lives in.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(sources ${CMAKE_CURRENT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# tavrin_test(FILE): one GoogleTest executable per test file, linked with every layer and the
# shared test main that isolates HOME and the XDG folders. Tests under tests/ui carry the CTest
# label "gui", the others "unit" (`ctest -L unit`). Parameterised cases are named by their
# name generator only, never by a dump of the parameter's bytes.
function(tavrin_test file)
  get_filename_component(name ${file} NAME_WE)
  add_executable(${name} ${file})
  target_link_libraries(${name} PRIVATE tavrin_testsupport)
  if(file MATCHES "/tests/ui/")
    set(label gui)
  else()
    set(label unit)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${label})
endfunction()
