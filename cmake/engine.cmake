# The engine: everything below platform/. Device backends live in engine/backends.
pegloom_sources(ENGINE_SOURCES engine)
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(engine PUBLIC Threads::Threads)
