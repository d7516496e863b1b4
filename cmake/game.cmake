# The game: reaches the engine only through platform/.
pegloom_sources(GAME_SOURCES flow levels content_reading profile crafting screens services ads scene autoplay gallery platform)
add_library(game STATIC ${GAME_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_link_libraries(game PUBLIC engine)

# The application: command line, backend choice, scene building. main() stays alone so tests can link the rest.
pegloom_sources(APP_SOURCES app)
list(FILTER APP_SOURCES EXCLUDE REGEX "/app/main\\.cpp$")
add_library(pegloom_app STATIC ${APP_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_link_libraries(pegloom_app PUBLIC game)
# The last place the game looks for its content: the source tree it was built from.
target_compile_definitions(pegloom_app PRIVATE PEGLOOM_SOURCE_CONTENT="${CMAKE_SOURCE_DIR}/content")
add_executable(pegloom ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(pegloom PRIVATE pegloom_app)

# `cmake --install BUILD --prefix DIR`: DIR/bin/pegloom and its content (levels, tuning, the font and its
# licence) in DIR/share/pegloom, where the game finds it from bin/.
include(GNUInstallDirs)
install(TARGETS pegloom RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pegloom)
