# cmake --install into any prefix: the two programs in bin/, the assets in share/gridfire/
# (where an installed game looks for them, beside its executable), and what a Linux desktop
# needs to show it: a desktop entry, icons in the hicolor sizes and AppStream metadata.

set(GRIDFIRE_APP_ID org.gridfire.Gridfire)
# Installing and packaging never build: scripts/package builds first, and the package test runs
# CPack beside other tests, which a rebuild would relink under their feet.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(GRIDFIRE_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# The icons are drawn by the game's own renderer at build time.
set(GRIDFIRE_ICONS)
foreach(size ${GRIDFIRE_ICON_SIZES})
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${GRIDFIRE_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy
                $<TARGET_FILE:gridfire-sim> icon --size ${size} ${icon}
        DEPENDS gridfire-sim
        COMMENT "Drawing the ${size} x ${size} icon"
        VERBATIM)
    list(APPEND GRIDFIRE_ICONS ${icon})
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${GRIDFIRE_ICONS})

# Fixed paths, not GNUInstallDirs: the game finds its assets at ../share/gridfire from bin/.
install(TARGETS gridfire gridfire-sim RUNTIME DESTINATION bin)
install(DIRECTORY assets/ DESTINATION share/gridfire)
install(FILES packaging/${GRIDFIRE_APP_ID}.desktop DESTINATION share/applications)
install(FILES packaging/${GRIDFIRE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES LICENSE DESTINATION share/doc/gridfire RENAME copyright)
