# Fuzzing of everything that reads outside input. Each target in tests/fuzz is one LLVMFuzzerTestOneInput.
#
# With VELMORA_FUZZ (a clang build) the whole build is instrumented for coverage and checked by AddressSanitizer and
# UndefinedBehaviorSanitizer, and each target becomes a libFuzzer program, fuzz-NAME. Without it each target becomes
# a program that feeds it the kept cases, tests/fuzz/cases/NAME/*, and the test fuzz.NAME runs that program, so that
# every build checks every case ever found.
option(VELMORA_FUZZ "Build the fuzz targets with libFuzzer (clang only)" OFF)

if(VELMORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VELMORA_FUZZ needs clang: configure with CXX=clang++")
    endif()
    # clang 14 cannot emit the function-type check of a coroutine built for coverage; the rest of the checks stay.
    add_compile_options(-gline-tables-only -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
                        -fno-sanitize=function -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
    add_compile_options("${VELMORA_NO_VPTR_CHECK}")
endif()

# velmora_fuzz_target(NAME target...)
#
# tests/fuzz/NAME.cpp, linked with the given targets.
function(velmora_fuzz_target name)
    set(source ${PROJECT_SOURCE_DIR}/tests/fuzz/${name}.cpp)
    set(cases ${PROJECT_SOURCE_DIR}/tests/fuzz/cases/${name})
    if(VELMORA_FUZZ)
        add_executable(fuzz-${name} ${source})
        target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    else()
        add_executable(fuzz-${name} ${source} ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
        add_test(NAME fuzz.${name} COMMAND fuzz-${name} ${cases})
        set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 120)
    endif()
    set_target_properties(fuzz-${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
    target_include_directories(fuzz-${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz)
    target_link_libraries(fuzz-${name} PRIVATE ${ARGN})
endfunction()
