# Without NDEBUG, so that a check behaves the same in every build type.
set(CMAKE_CXX_FLAGS_RELEASE "-O2")

add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports overlapping copies inside std::string that cannot happen.
    add_compile_options(-Wno-restrict)
endif()
add_link_options(LINKER:--as-needed)

set(VELMORA_SANITIZE "" CACHE STRING "Sanitizers to build with, as given to -fsanitize")
if(VELMORA_SANITIZE)
    add_compile_options(-O1 -g1 -fsanitize=${VELMORA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VELMORA_SANITIZE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC 12 with sanitizers at -O1 takes the members of std::function inside std::regex for uninitialized.
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
endif()

# SOCI's library keeps the type information of its statements to itself, which the vptr check needs: the code that
# uses SOCI goes without that one check.
set(VELMORA_SOCI_TARGETS velmora_server velmora-server server_tests velmora-load fuzz-server)
set(VELMORA_NO_VPTR_CHECK "$<$<IN_LIST:$<TARGET_PROPERTY:NAME>,${VELMORA_SOCI_TARGETS}>:-fno-sanitize=vptr>")
if(VELMORA_SANITIZE MATCHES "undefined")
    add_compile_options("${VELMORA_NO_VPTR_CHECK}")
endif()

