# The browser build's libraries come from scripts/web's cache of static builds, whose CMake
# packages name their targets -static only.
foreach(lib SDL2_ttf SDL2_image SDL2_mixer)
    if(NOT TARGET ${lib}::${lib})
        add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
    endif()
endforeach()
# C++ exceptions stay on: the JSON reading reports bad files through them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
