# The two executables: `starlingoak` (the core library and the embedded pages:
# `invoke`, `serve` and the tools) and `starlingoak-window` (the same plus the
# desktop window), which `starlingoak` hands over to when a window is wanted.
# Only the second loads GTK and WebKit, so a command run through `invoke`
# starts in milliseconds.
#
# The pages are built from ui/ (npm run build into ui/dist), every file is
# compressed with Brotli by our own tool, and the result is linked in as
# read-only data with a generated index. OAK_PAGES_DIR embeds another folder
# instead (tests use small fixture folders).

set(OAK_DEFAULT_PAGES_DIR ${CMAKE_SOURCE_DIR}/ui/dist)
set(OAK_PAGES_DIR ${OAK_DEFAULT_PAGES_DIR} CACHE PATH "Folder of built pages to embed into the executable")

pkg_check_modules(WEBVIEW REQUIRED IMPORTED_TARGET gtk+-3.0 webkit2gtk-4.1)

add_executable(oak_pack_pages ${CMAKE_SOURCE_DIR}/tools/pack_pages.cpp)
target_link_libraries(oak_pack_pages PRIVATE PkgConfig::BROTLI Threads::Threads)

set(oak_ui_dir ${CMAKE_SOURCE_DIR}/ui)
set(oak_pages_dir ${OAK_PAGES_DIR})
if(OAK_PAGES_DIR STREQUAL OAK_DEFAULT_PAGES_DIR AND EXISTS ${oak_ui_dir}/package.json)
  # Rebuild the pages when any of their sources or settings change.
  file(GLOB_RECURSE oak_ui_sources CONFIGURE_DEPENDS ${oak_ui_dir}/src/* ${oak_ui_dir}/public/*)
  file(GLOB oak_ui_settings CONFIGURE_DEPENDS ${oak_ui_dir}/index.html ${oak_ui_dir}/package.json
       ${oak_ui_dir}/package-lock.json ${oak_ui_dir}/vite.config.* ${oak_ui_dir}/tsconfig*.json)
  set(oak_pages_stamp ${CMAKE_BINARY_DIR}/ui-dist.stamp)
  add_custom_command(OUTPUT ${oak_pages_stamp}
                     COMMAND npm --prefix ${oak_ui_dir} run build
                     COMMAND ${CMAKE_COMMAND} -E touch ${oak_pages_stamp}
                     DEPENDS ${oak_ui_sources} ${oak_ui_settings}
                     COMMENT "Building the pages (npm run build)"
                     VERBATIM USES_TERMINAL)
  set(oak_pages_inputs ${oak_pages_stamp})
else()
  if(NOT IS_DIRECTORY ${oak_pages_dir})
    # A checkout without the pages yet: embed the small start page of the tests
    # so the program still runs and answers through both bridges.
    set(oak_pages_dir ${CMAKE_SOURCE_DIR}/tests/fixtures/pages)
    message(STATUS "No pages in ${OAK_PAGES_DIR}; embedding ${oak_pages_dir}")
  endif()
  file(GLOB_RECURSE oak_pages_inputs CONFIGURE_DEPENDS ${oak_pages_dir}/*)
endif()

set(oak_packed_dir ${CMAKE_BINARY_DIR}/embedded_pages)
add_custom_command(OUTPUT ${oak_packed_dir}/pages.bin ${oak_packed_dir}/pages.S ${oak_packed_dir}/pages_index.cpp
                   COMMAND oak_pack_pages ${oak_pages_dir} ${oak_packed_dir}
                   DEPENDS oak_pack_pages ${oak_pages_inputs}
                   COMMENT "Compressing the embedded pages"
                   VERBATIM)
set_source_files_properties(${oak_packed_dir}/pages.S PROPERTIES OBJECT_DEPENDS ${oak_packed_dir}/pages.bin)

# The pages as objects of their own, linked into both executables.
add_library(oak_embedded_pages OBJECT ${oak_packed_dir}/pages.S ${oak_packed_dir}/pages_index.cpp)
target_link_libraries(oak_embedded_pages PUBLIC oak_core)

# The desktop window is its own library so its tests under a virtual display
# can drive it; GTK and WebKit reach only it and the window executable.
file(GLOB_RECURSE OAK_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/window/*.cpp)
list(FILTER OAK_WINDOW_SOURCES EXCLUDE REGEX "/window_main\\.cpp$")
add_library(oak_window STATIC ${OAK_WINDOW_SOURCES})
target_link_libraries(oak_window PUBLIC oak_core PkgConfig::WEBVIEW)

add_executable(starlingoak ${CMAKE_SOURCE_DIR}/src/main.cpp)
target_link_libraries(starlingoak PRIVATE oak_embedded_pages oak_core)

add_executable(starlingoak-window ${CMAKE_SOURCE_DIR}/src/app/window/window_main.cpp)
target_link_libraries(starlingoak-window PRIVATE oak_window oak_embedded_pages oak_core)
# `starlingoak` looks for the window beside itself: building the one builds the other.
add_dependencies(starlingoak starlingoak-window)
