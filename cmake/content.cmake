# Our art and music are kept as text (SVG and ABC templates in Sources folders, with the shared kit in art/). This
# step renders stories/ and assets/ into the PNG, JPEG, Ogg and MP4 files that the packer takes.
#
# For the packer: VELMORA_RENDERED_DIR holds stories/ and assets/ once the target velmora_rendered is built.

set(VELMORA_RENDERED_DIR ${PROJECT_BINARY_DIR}/rendered CACHE INTERNAL "the rendered content: stories/ and assets/")
set(VELMORA_RENDER_CACHE ${PROJECT_BINARY_DIR}/render-cache)
# Each render already keeps every core busy, so the two trees take turns.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS velmora_render=1)

file(GLOB_RECURSE render_tool CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/render/*.py)
file(GLOB_RECURSE render_kit CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/art/*)

# velmora_render(TREE): renders the folder TREE of the source tree into VELMORA_RENDERED_DIR/TREE.
#
# The command runs again when any file of the tree, the kit or the tool changes; the render cache then makes only
# what changed, and a stamp tells the build when the tree was last rendered.
function(velmora_render tree)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${tree}/*)
    set(stamp ${PROJECT_BINARY_DIR}/rendered-${tree}.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        # The script names its interpreter: the system Python, which has the packages that it imports.
        COMMAND ${PROJECT_SOURCE_DIR}/tools/render/render.py
            ${PROJECT_SOURCE_DIR}/${tree} ${VELMORA_RENDERED_DIR}/${tree}
            --kit ${PROJECT_SOURCE_DIR}/art --cache ${VELMORA_RENDER_CACHE}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${sources} ${render_kit} ${render_tool}
        COMMENT "Rendering ${tree}/"
        JOB_POOL velmora_render
        VERBATIM)
    set(velmora_rendered_stamps ${velmora_rendered_stamps} ${stamp} PARENT_SCOPE)
endfunction()

velmora_render(stories)
velmora_render(assets)

# The packer's steps depend on this target.
add_custom_target(velmora_rendered ALL DEPENDS ${velmora_rendered_stamps})
