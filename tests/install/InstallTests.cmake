# The install rules and the .deb, checked from outside as a player's system would see them.
add_test(NAME install.prefix
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}
            ${PROJECT_VERSION})
add_test(NAME install.deb
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(install.prefix install.deb PROPERTIES LABELS install)
