# The engine: everything below platform/. Device backends live in engine/backends.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
# Animated images (engine/image): WebP and its muxer, desktop only.
pkg_check_modules(WEBPMUX REQUIRED IMPORTED_TARGET libwebpmux)
pegloom_sources(ENGINE_SOURCES engine)
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(engine PUBLIC Threads::Threads PRIVATE PkgConfig::SDL2 PkgConfig::EGL PkgConfig::GLES
                                                        PkgConfig::WEBPMUX)
