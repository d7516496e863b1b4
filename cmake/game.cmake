# The game: reaches the engine only through platform/.
pegloom_sources(GAME_SOURCES flow levels content_reading profile crafting screens services ads platform)
add_library(game STATIC ${GAME_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_link_libraries(game PUBLIC engine)

# The application: command line, backend choice, scene building. main() stays alone so tests can link the rest.
pegloom_sources(APP_SOURCES app)
list(FILTER APP_SOURCES EXCLUDE REGEX "/app/main\\.cpp$")
add_library(pegloom_app STATIC ${APP_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_link_libraries(pegloom_app PUBLIC game)
add_executable(pegloom ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(pegloom PRIVATE pegloom_app)
