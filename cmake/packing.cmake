# Packs the rendered content into what the game and its server read: the built-in resources, and the bundles,
# bundle lists and catalogue of the content servers. A pack with nothing changed rewrites nothing.

set(VELMORA_DATA_DIR ${PROJECT_BINARY_DIR}/share/velmora)
set(pack_stamp ${PROJECT_BINARY_DIR}/packed.stamp)
# In the thread-sanitizer build the packer is instrumented too, and the suppressions for the libraries' own reports
# apply to it as to the tests.
set(pack_environment)
if(VELMORA_SANITIZE MATCHES "thread")
    set(pack_environment ${CMAKE_COMMAND} -E env TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/random/threads.supp)
endif()
add_custom_command(
    OUTPUT ${pack_stamp}
    COMMAND ${pack_environment} $<TARGET_FILE:velmora-pack> --stories ${VELMORA_RENDERED_DIR}/stories --assets ${VELMORA_RENDERED_DIR}/assets
        --output ${VELMORA_DATA_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${pack_stamp}
    DEPENDS velmora-pack velmora_rendered ${PROJECT_BINARY_DIR}/rendered-stories.stamp
        ${PROJECT_BINARY_DIR}/rendered-assets.stamp
    COMMENT "Packing the content")
add_custom_target(velmora_packed ALL DEPENDS ${pack_stamp})
add_dependencies(velmora velmora_packed)

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VELMORA_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)

# Some tests play against the real server and the game's own packed content.
foreach(tests core_tests platform_services_tests)
    if(TARGET ${tests})
        add_dependencies(${tests} velmora-server velmora_packed)
    endif()
endforeach()
