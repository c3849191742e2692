# The executable: the core library, the desktop window and the embedded pages.
file(GLOB_RECURSE OAK_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/window/*.cpp)
add_executable(starlingoak ${CMAKE_SOURCE_DIR}/src/main.cpp ${OAK_WINDOW_SOURCES})
target_link_libraries(starlingoak PRIVATE oak_core)
