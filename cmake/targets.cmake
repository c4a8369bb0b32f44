# velmora_library(FOLDER [USES target...] [PRIVATE target...])
#
# Makes the static library of one folder below src/ ("story/engine" becomes "story_engine"). Its headers are reached
# through a link of their own, so a folder can include only what it USES.
function(velmora_library folder)
    cmake_parse_arguments(arg "" "" "USES;PRIVATE" ${ARGN})
    string(REPLACE "/" "_" name ${folder})
    set(source_dir ${PROJECT_SOURCE_DIR}/src/${folder})
    set(include_dir ${PROJECT_BINARY_DIR}/include/${name})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${include_dir}/${parent})
    file(CREATE_LINK ${source_dir} ${include_dir}/${folder} SYMBOLIC)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*.cpp)
    if(NOT sources)
        message(STATUS "src/${folder} has no sources yet")
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${include_dir})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
endfunction()

# velmora_tests(FOLDER target...)
#
# Makes one GoogleTest program of the sources in a folder below tests/.
function(velmora_tests folder)
    string(REPLACE "/" "_" name ${folder}_tests)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    target_compile_options(${name} PRIVATE -O0)
    target_link_libraries(${name} PRIVATE GTest::gmock_main ${ARGN})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
