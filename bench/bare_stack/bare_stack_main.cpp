// The same beads the render benchmark's board shows, drawn with nothing but EGL (or SDL2) and GL ES 3.0:
// the floor our renderer's frame time is held against.
//
//   pegloom_bare_stack [--beads N] [--size WxH] [--samples S] [--frames F] [--segments N]
//                      [--corner-steps N] [--window] [--startup] [--info] [--screenshot FILE.png]
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "bench/bare_stack/bare_context.h"
#include "bench/bare_stack/bead_field.h"

namespace {

// What the command line can set; the defaults stand for whatever is not given. `field` goes to
// BeadField::Init as it is, the rest steers main.
struct Options {
    BareStack::BeadFieldOptions field;
    int frames = 30;
    bool window = false;
    bool startup = false;
    bool info = false;  // print the GL renderer's name
    std::string screenshot;
};

// Milliseconds since the kernel started this process, so loading the libraries counts too.
double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The process name sits in parentheses and may itself hold spaces or brackets, so the last
    // closing one marks its end. Two characters further on starts the state, field 3. An
    // unreadable file leaves the text empty and ends here with -1.
    auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Field 22 of the file, the start time in clock ticks after boot, is the 20th after the name.
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    // The boot-time clock also counts time spent suspended, as the kernel's start time does, so
    // the two can be subtracted.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    // At 100 ticks a second, a start time of 12345 ticks becomes 123.45 s; the result is then no
    // finer than 10 ms.
    double started = std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started) * 1000;
}

// Both numbers have to be read and positive: "1080x1920" passes, "1080" gives one number and
// fails, "0x600" fails on the width.
bool ParseSize(const char* text, int& width, int& height) {
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

// Stops at the first argument it does not know. An option that needs a value but comes last has
// `hasValue` false, matches no branch and ends in the final else, so it is refused as well.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        // Steps `i` over the value, so the loop does not take it for an option. atoi gives 0 for
        // text that is no number, so the positive test refuses that along with zero and negatives.
        auto number = [&](int& out) {
            out = std::atoi(argv[++i]);
            return out > 0;
        };
        if (a == "--window") {
            o.window = true;
        } else if (a == "--startup") {
            o.startup = true;
        } else if (a == "--info") {
            o.info = true;
        } else if (a == "--beads" && hasValue) {
            if (!number(o.field.beads)) return false;
        } else if (a == "--samples" && hasValue) {
            if (!number(o.field.samples)) return false;
        } else if (a == "--frames" && hasValue) {
            if (!number(o.frames)) return false;
        } else if (a == "--segments" && hasValue) {
            if (!number(o.field.segments)) return false;
        } else if (a == "--corner-steps" && hasValue) {
            if (!number(o.field.cornerSteps)) return false;
        } else if (a == "--size" && hasValue) {
            if (!ParseSize(argv[++i], o.field.width, o.field.height)) return false;
        } else if (a == "--screenshot" && hasValue) {
            o.screenshot = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// ReadFrame delivers the bottom row first while a PNG starts at the top, hence the flip. Rows are
// tightly packed, four bytes a pixel.
bool SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace

// Exits with 2 for a bad command line, 1 when the setup or the screenshot fails, and 0 otherwise.
int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: %s [--beads N] [--size WxH] [--samples S] [--frames F] [--segments N] "
                     "[--corner-steps N] [--window] [--startup] [--info] [--screenshot FILE.png]\n",
                     argv[0]);
        return 2;
    }
    std::string error;
    auto context = o.window ? BareStack::BareContext::OpenWindow(o.field.width, o.field.height, &error)
                            : BareStack::BareContext::OpenHeadless(&error);
    // Declared after the context so that it is destroyed before it: its destructor deletes GL
    // objects and needs the context still there.
    BareStack::BeadField field;
    if (!context || !field.Init(o.field, &error)) {
        std::fprintf(stderr, "pegloom_bare_stack: %s\n", error.c_str());
        return 1;
    }
    if (o.info) std::printf("GL_RENDERER: %s\n", BareStack::BeadField::RendererName().c_str());
    std::vector<double> times;
    // Closing the window ends the run early, possibly before a single frame, so the code below has
    // to cope with an empty list.
    for (int i = 0; i < o.frames && !context->QuitRequested(); ++i) {
        // DrawFrame measures itself up to the end of the GPU's work, so presenting and swapping
        // stay out of the figure.
        times.push_back(field.DrawFrame());
        if (context->IsWindow()) {
            field.PresentTo(o.field.width, o.field.height);
            context->Swap();
        }
        // Comes after the swap, so in a window the startup time includes presenting the first
        // frame.
        if (i == 0 && o.startup)
            std::printf("first frame finished %.1f ms after the process started\n",
                        MillisecondsSinceProcessStart());
    }
    if (!o.screenshot.empty()) {
        // Reads the field's own resolved target and not the window, so it works headless and after
        // the last swap.
        std::vector<std::uint8_t> pixels;
        if (!field.ReadFrame(pixels) || !SavePng(o.screenshot, pixels, o.field.width, o.field.height)) {
            std::fprintf(stderr, "pegloom_bare_stack: cannot write %s\n", o.screenshot.c_str());
            return 1;
        }
    }
    // The first frame pays for compiling the shaders on first use; the median leaves it out.
    std::vector<double> steady(times.begin() + (times.size() > 1 ? 1 : 0), times.end());
    std::sort(steady.begin(), steady.end());
    // With the default 30 frames, 29 remain and index 14 is the exact middle; an even count takes
    // the upper of the two middle values. A single frame is kept as its own median, and no frames
    // give 0.
    double median = steady.empty() ? 0 : steady[steady.size() / 2];
    std::printf("%d beads of %d triangles, %dx%d, %d samples, %s: %.2f ms per frame (median of %zu)\n",
                o.field.beads, field.TriangleCount(), o.field.width, o.field.height, o.field.samples,
                context->IsWindow() ? "window" : "headless", median, steady.size());
    return 0;
}
