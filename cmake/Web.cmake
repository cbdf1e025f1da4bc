# The browser build: the game as gridfire.js, gridfire.wasm and gridfire.data (the assets and the
# font) in GRIDFIRE_WEB_DIR, beside the page, its service worker and manifest that scripts/web
# puts there. The page starts the program itself (INVOKE_RUN=0) once the data folder is mounted.
set(GRIDFIRE_WEB_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the browser build's files go")
set(GRIDFIRE_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH
    "The font the browser build carries (the settings' fontPath)")

file(WRITE ${CMAKE_BINARY_DIR}/web-library-functions.json
    "[\"\$autoResumeAudioContext\", \"\$dynCall\"]\n")

# The page carries only the glyphs the game can show (its texts, and the cultures' separators):
# a tenth of the font's download.
find_program(GRIDFIRE_PYFTSUBSET pyftsubset)
if(GRIDFIRE_PYFTSUBSET)
    set(web_font ${CMAKE_BINARY_DIR}/web-font.ttf)
    add_custom_command(OUTPUT ${web_font}
        COMMAND ${GRIDFIRE_PYFTSUBSET} ${GRIDFIRE_WEB_FONT}
                --unicodes=U+0020-007E,U+00A0-017F,U+2000-206F,U+20AC,U+2122,U+2190-21FF,U+FFFD
                --output-file=${web_font}
        DEPENDS ${GRIDFIRE_WEB_FONT}
        COMMENT "Keeping the font's glyphs the game shows"
        VERBATIM)
else()
    message(WARNING "no pyftsubset (Debian's fonttools): the page carries the whole font")
    set(web_font ${GRIDFIRE_WEB_FONT})
endif()
add_custom_target(web-font DEPENDS ${web_font})

add_executable(gridfire src/app/web/WebMain.cpp)
add_dependencies(gridfire web-font)
target_link_libraries(gridfire PRIVATE gridfire_app)
set_target_properties(gridfire PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GRIDFIRE_WEB_DIR} SUFFIX .js)

set(web_exports _main _gridfire_web_state _gridfire_web_hidden _gridfire_web_shown
    _gridfire_web_longest_sound_slice _gridfire_web_effects_ready_ms
    _gridfire_web_durable_changes)
list(JOIN web_exports "','" web_exports_text)
target_link_options(gridfire PRIVATE
    -sINVOKE_RUN=0
    -sEXIT_RUNTIME=0
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=33554432
    -sMAXIMUM_MEMORY=268435456
    -lidbfs.js
    "-sEXPORTED_FUNCTIONS=['${web_exports_text}']"
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','ccall','UTF8ToString','addRunDependency','removeRunDependency','HEAP8']"
    # SDL's audio resumes the page's audio context on the first touch through these (from a
    # file: the build tool would mangle their dollar signs).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${web_font}@/fonts/DejaVuSans-Bold.ttf")

# The .data file holds the assets: a changed level or setting relinks it.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET gridfire APPEND PROPERTY LINK_DEPENDS ${web_assets} ${web_font})
