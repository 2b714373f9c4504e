# The web page: vesk.html, vesk.js, vesk.wasm and vesk.data (the desktop, packed) in the build
# folder. The desktop's fonts and boot picture are made by the project's tools, which run on
# this machine and not in the page: VESK_DESK_DIR names a desktop staged by a native build
# (build/desk); without it the page's build makes one in native/ first.
set(VESK_DESK_DIR "" CACHE PATH "A desktop directory staged by a native build (its build/desk)")

if(VESK_DESK_DIR)
  if(NOT EXISTS ${VESK_DESK_DIR}/gfx/boot.gif OR NOT EXISTS ${VESK_DESK_DIR}/ini/errors.ini)
    message(FATAL_ERROR "VESK_DESK_DIR=${VESK_DESK_DIR} is no staged desktop: build the native vesk_desk target first")
  endif()
  set(page_desk ${VESK_DESK_DIR})
  add_custom_target(vesk_page_desk)
else()
  include(ExternalProject)
  set(native ${PROJECT_BINARY_DIR}/native)
  # The helper takes its share of the caller's job count: under make it joins the caller's
  # job server; other generators bound it by CMAKE_BUILD_PARALLEL_LEVEL, as the caller's build.
  if(CMAKE_GENERATOR MATCHES "Make")
    set(native_build $(MAKE) vesk_desk)
  else()
    set(native_build ${CMAKE_COMMAND} --build ${native} --target vesk_desk)
  endif()
  ExternalProject_Add(vesk_page_desk
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${native}
    # The machine's own compilers, not emcmake's.
    CMAKE_COMMAND env -u CC -u CXX ${CMAKE_COMMAND}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DVESK_TESTS=OFF -DVESK_BENCH=OFF -DVESK_WINDOW=OFF
               -DCMAKE_TOOLCHAIN_FILE= -DCMAKE_CROSSCOMPILING_EMULATOR=
    BUILD_COMMAND ${native_build}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  set(page_desk ${native}/desk)
endif()

file(GLOB_RECURSE page_desk_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/desk/*)

add_executable(vesk web_main.cpp)
target_link_libraries(vesk PRIVATE vesk_app vesk_web)
add_dependencies(vesk vesk_page_desk)
set(shell ${PROJECT_SOURCE_DIR}/src/host/web/shell.html)
set_target_properties(vesk PROPERTIES
  SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
  LINK_DEPENDS "${shell};${page_desk_sources}")
target_link_options(vesk PRIVATE
  -sASYNCIFY
  # The machine sleeps deep inside the desktop's calls; Asyncify keeps all of their frames.
  -sASYNCIFY_STACK_SIZE=262144
  -sALLOW_MEMORY_GROWTH
  -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS
  # This toolchain's HTML minifier can crash on the shell.
  -sMINIFY_HTML=0
  --shell-file ${shell}
  --preload-file ${page_desk}@/desk)
# The link step's JavaScript optimizer needs acorn, which Debian keeps in its own node path:
# a node that is not Debian's does not look there.
if(EXISTS /usr/share/nodejs/acorn)
  set_property(TARGET vesk PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
endif()

# The studio: the authoring tools' libraries in a module of their own (studio/studio_tools.js
# and .wasm) and the studio's script (studio/studio.js), bundled from src/studio with the npm
# packages of its lock file. The page fetches both on first use only, so a page that only runs a
# desktop loads none of it.
option(VESK_STUDIO "Build the studio into the page (needs node and npm)" ON)
if(VESK_STUDIO)
  set(tools_dir ${PROJECT_SOURCE_DIR}/tools)
  # fonttool's, icontool's and picturetool's libraries come from tools/ (built on request);
  # deskcheck's checker without its program and skeleton, which need the native build's desktop.
  file(GLOB page_deskcheck_sources CONFIGURE_DEPENDS ${tools_dir}/deskcheck/*.cpp)
  list(FILTER page_deskcheck_sources EXCLUDE REGEX "/(main|skeleton)\\.cpp$")
  add_library(vesk_page_deskcheck STATIC ${page_deskcheck_sources})
  target_link_libraries(vesk_page_deskcheck PUBLIC vesk_desktop vesk_tools_common)

  set(studio_out ${PROJECT_BINARY_DIR}/studio)
  add_executable(studio_tools studio_api.cpp)
  target_include_directories(studio_tools PRIVATE ${tools_dir}/deskcheck ${tools_dir}/fonttool ${tools_dir}/icontool
                                                  ${tools_dir}/picturetool)
  target_link_libraries(studio_tools PRIVATE vesk_page_deskcheck vesk_fonttool vesk_icontool vesk_picturetool)
  set_target_properties(studio_tools PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${studio_out})
  target_link_options(studio_tools PRIVATE
    -sMODULARIZE -sEXPORT_ES6 -sEXPORT_NAME=StudioTools
    -sALLOW_MEMORY_GROWTH
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS)
  if(EXISTS /usr/share/nodejs/acorn)
    set_property(TARGET studio_tools PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
  endif()

  find_program(VESK_NPM npm REQUIRED)
  set(studio_src ${PROJECT_SOURCE_DIR}/src/studio)
  set(studio_npm ${PROJECT_BINARY_DIR}/studio-npm)
  # The packages of the committed lock file, installed again whenever it changes.
  add_custom_command(OUTPUT ${studio_npm}/node_modules/.package-lock.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${studio_npm}
    COMMAND ${CMAKE_COMMAND} -E copy ${studio_src}/package.json ${studio_src}/package-lock.json ${studio_npm}
    COMMAND ${CMAKE_COMMAND} -E chdir ${studio_npm} ${VESK_NPM} ci --no-audit --no-fund --loglevel=error
    DEPENDS ${studio_src}/package.json ${studio_src}/package-lock.json
    COMMENT "Installing the studio's npm packages from its lock file"
    VERBATIM)
  file(GLOB studio_scripts CONFIGURE_DEPENDS ${studio_src}/*.mjs ${studio_src}/*.css)
  add_custom_command(OUTPUT ${studio_out}/studio.js
    COMMAND env NODE_PATH=${studio_npm}/node_modules ${studio_npm}/node_modules/.bin/esbuild
            ${studio_src}/studio.mjs --bundle --format=esm --minify --target=es2020 --loader:.css=text --log-level=warning
            --outfile=${studio_out}/studio.js
    DEPENDS ${studio_scripts} ${studio_npm}/node_modules/.package-lock.json
    COMMENT "Bundling the studio's script"
    VERBATIM)
  add_custom_target(vesk_studio ALL DEPENDS ${studio_out}/studio.js studio_tools)
else()
  # A page without the studio shows no button for it.
  set(no_studio ${PROJECT_BINARY_DIR}/no_studio.js)
  file(WRITE ${no_studio} "document.getElementById('studio-button').hidden = true;\nModule.vesk.noStudio = true;\n")
  target_link_options(vesk PRIVATE --pre-js ${no_studio})
endif()
