#include "app/commands.h"
#include "app/play_stage.h"

namespace Pegloom::App {

// Until the screens that chain levels exist, the game is the first stage of the next level: by hand in a
// window, played by the autopilot headless.
int RunGame(const GameOptions& options) {
    PlayStageOptions stage;
    return RunPlayStage(options, stage);
}

}  // namespace Pegloom::App
