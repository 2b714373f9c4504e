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
