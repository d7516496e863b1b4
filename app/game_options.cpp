/*
 * Connects the command line to the fields of one GameOptions, then turns those fields into the
 * settings of a frame loop. The loop settings read the frame count, the screenshot path and
 * whether the run is headless, so they must be made after the command line is parsed.
 */
#include "app/game_options.h"

namespace Pegloom::App {

// --autoplay and --levels write the same field, so a run has one level count whichever is given.
// Both need the same range, or a count refused by one would pass through the other.
void AddGameOptions(CliCommand& root, GameOptions& o) {
    root.Flag("--headless", o.headless, "Run without a window")
        .Flag("--dev", o.dev, "Development mode: debug profile, no profile file")
        .Option("--data-dir", o.dataDir, "Folder for the profile and logs")
        .Option("--content", o.content,
                "Content folder (default: $PEGLOOM_CONTENT, ./content, content/ above the program, the "
                "installed one, the source tree's)")
        .Option("--seed", o.seed, "Seed for everything random")
        .Option("--screenshot", o.screenshot,
                "Write a frame as PNG and quit (the game: the level selection once in place; --monkey: its "
                "last frame)")
        .Option("--frames", o.frames, "Number of frames to run")
        .Option("--autoplay", o.levels,
                "Levels the headless autoplay plays through the whole game, checking the profile on disk "
                "after each",
                OptionRules().ShowDefault().Range(1, 1000))
        .Option("--levels", o.levels, "The same as --autoplay", OptionRules().Range(1, 1000))
        .Option("--mistakes", o.mistakes, "The autoplay's share of wrong taps on the boxes",
                OptionRules().ShowDefault().Range(0.0, 1.0))
        .Flag("--keys", o.keys, "The autoplay places beads and undoes with space and backspace")
        .Option("--screenshots", o.screenshots,
                "Folder for the autoplay's pictures: one per screen visit and two per stage, by level")
        .Option("--monkey", o.monkey,
                "Random presses, drags and keys for this many frames instead of the demo; the profile file "
                "must always decode",
                OptionRules().Type("FRAMES").Range(1, 2'000'000'000))
        .Option("--safe-area", o.safeArea, "Simulated safe-area insets in pixels, e.g. top=80,bottom=40")
        .Flag("--mobile", o.mobile, "Behave as on a phone")
        .Option("--size", o.size, "Window size (or headless frame) as WIDTHxHEIGHT",
                OptionRules().ShowDefault());
}

// A count of 0 or less means that --frames was not given. A window then keeps that count as it
// stands.
Loom::LoopOptions LoopOptionsFor(const GameOptions& o, bool headless, int headlessFrames, int headlessCap) {
    Loom::LoopOptions loop;
    loop.frames = o.frames;
    loop.screenshot = o.screenshot;
    // An explicit --frames or a screenshot wins over the caller's defaults: with --frames 300,
    // headlessFrames and headlessCap are both ignored, and the cap keeps the value LoopOptions
    // starts with.
    if (headless && loop.frames <= 0 && loop.screenshot.empty()) {
        loop.frames = headlessFrames;
        loop.headlessFrameCap = headlessCap;
    }
    return loop;
}

}  // namespace Pegloom::App
