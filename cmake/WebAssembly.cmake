# The engine for WebAssembly, built by emscripten beside the native build: a project of its own
# (wasm/), configured with emcmake into build/wasm-engine and rebuilt with every build.
find_program(TVAROLAB_EMCMAKE emcmake)
find_program(TVAROLAB_NODE NAMES node nodejs)
set(TVAROLAB_WASM_ENGINE ${CMAKE_BINARY_DIR}/wasm-engine/tvarolab_engine.js)
if(NOT TVAROLAB_EMCMAKE OR NOT TVAROLAB_NODE)
    message(STATUS "No emscripten or Node: the WebAssembly engine is not built, and its test "
                   "fails until scripts/setup-deps --tests installs them")
    return()
endif()

include(ExternalProject)
# Under make the inner build shares the outer one's jobs; elsewhere it takes every core.
if(CMAKE_GENERATOR MATCHES "Make")
    set(TVAROLAB_WASM_MAKE $(MAKE))
else()
    cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
    set(TVAROLAB_WASM_MAKE ${CMAKE_COMMAND} --build <BINARY_DIR> --parallel ${cores})
endif()
# em++ runs its JavaScript optimiser under Node with Debian's acorn module, which a Node that is
# not Debian's own finds only here.
set(TVAROLAB_EM_ENV ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
ExternalProject_Add(tvarolab_wasm
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/wasm
    BINARY_DIR ${CMAKE_BINARY_DIR}/wasm-engine
    CONFIGURE_COMMAND ${TVAROLAB_EM_ENV} ${TVAROLAB_EMCMAKE} ${CMAKE_COMMAND}
        -S <SOURCE_DIR> -B <BINARY_DIR> -DCMAKE_BUILD_TYPE=Release
        -DTVAROLAB_WERROR=${TVAROLAB_WERROR}
        -DTVAROLAB_WEB_OUTPUT=${CMAKE_BINARY_DIR}/web -DTVAROLAB_FONT_DIR=${TVAROLAB_FONT_DIR}
    BUILD_COMMAND ${TVAROLAB_EM_ENV} ${TVAROLAB_WASM_MAKE}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${TVAROLAB_WASM_ENGINE})

# The single-file page goes into the package beside the glyphs, for a teacher to hand out. It is
# built only where the page's tools are (the inner project says which are missing); the package
# test checks that it is there.
include(GNUInstallDirs)
install(FILES ${CMAKE_BINARY_DIR}/web/tvarolab.html DESTINATION ${CMAKE_INSTALL_DATADIR}/tvarolab
    OPTIONAL)
