#!/usr/bin/env python3
"""Runs pegloom_bench (JSON output, repetitions, medians) and the bare stack, and writes the speed page.

    scripts/bench_report.py [--build build/default] [--out docs/performance.md] [--repetitions 5]
                            [--quick] [--reuse]

Other builds share this machine, so every figure is the median of its repetitions and every ratio is
taken against the bare stack measured in the same process run, alternately with ours. --quick runs one
repetition of each, to check the page is written. The results are kept in BUILD/bench_results.json;
--reuse writes the page from them again without running anything.
"""
import argparse
import datetime
import json
import os
import platform
import re
import subprocess
import sys
import tempfile

SIDES = (16, 32, 64)

# (filter, repetitions factor): each group is one run of pegloom_bench.
GROUPS = {
    "frame": "^BM_(PlaceOneBeadAFrame|PlaceOneBeadAFramePointerHeldOnABox|IronTheBoard|WinScreenPayout|"
    "LevelSelectionScrolling)/",
    "frame_level": "^BM_Level32ThreeStages",
    "render": "^BM_BoardAgainstBareStack/",
    "startup": "^BM_(StartToFirstFrame|TenLevelRun)",
    "profile": "^Profile(Load|SaveFrameCost)",
}


def run_bench(binary, pattern, repetitions):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    args = [binary, "--benchmark_filter=" + pattern, "--benchmark_out=" + path,
            "--benchmark_out_format=json", "--benchmark_format=console"]
    if repetitions > 1:
        args += ["--benchmark_repetitions=%d" % repetitions, "--benchmark_report_aggregates_only=true"]
    print("running:", " ".join(args), flush=True)
    subprocess.run(args, check=False, stdout=sys.stderr)
    try:
        with open(path) as f:
            data = json.load(f)
    finally:
        os.unlink(path)
    return data


class Results:
    """Median entries by run name (the benchmark's name and arguments, without iterations:N)."""

    def __init__(self):
        self.runs = {}
        self.context = {}

    def add(self, data):
        self.context = data.get("context", self.context)
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                continue
            aggregate = b.get("aggregate_name")
            if b.get("run_type") == "aggregate" and aggregate != "median":
                continue
            name = re.sub(r"/(iterations|min_time|manual_time|real_time)[^/]*", "", b.get("run_name", b["name"]))
            self.runs[name] = b

    def get(self, name, field="real_time", scale=1.0):
        b = self.runs.get(name)
        if b is None or field not in b:
            return None
        value = b[field]
        if field in ("real_time", "cpu_time"):
            value = to_ms(value, b.get("time_unit", "ns"))
        return value * scale


def to_ms(value, unit):
    return value * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]


def fmt(value, digits=3):
    if value is None:
        return "n/a"
    return ("%%.%df" % digits) % value


def verdict(value, limit):
    if value is None:
        return "not measured"
    return "met" if value <= limit else "not met"


def machine(build):
    cpu = "unknown"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    os_name = platform.platform()
    try:
        with open("/etc/os-release") as f:
            for line in f:
                if line.startswith("PRETTY_NAME="):
                    os_name = line.split("=", 1)[1].strip().strip('"') + ", Linux " + platform.release()
    except OSError:
        pass
    renderer = "unknown"
    bare = os.path.join(build, "pegloom_bare_stack")
    try:
        out = subprocess.run([bare, "--frames", "2", "--info"], capture_output=True, text=True, timeout=120)
        for line in out.stdout.splitlines():
            if line.startswith("GL_RENDERER"):
                renderer = line.split(":", 1)[1].strip()
    except (OSError, subprocess.SubprocessError):
        pass
    with open("/proc/meminfo") as f:
        memory = next((l.split()[1] for l in f if l.startswith("MemTotal")), "0")
    return cpu, os.cpu_count(), renderer, os_name, int(memory) / 1024 / 1024


# Where the time went when the figures were last looked into (profiles with perf); kept by hand.
FINDINGS = """\
## Where the time goes

- Frame CPU: a full board steps thousands of components. Animators at rest (a melt held still) now skip
  their steps, a framing camera works its group out again only when a member, the lens or the margin
  changed, and the scene steps its lists without a call per component to ask whether it is active. An
  event's listener list is changed in place when no raise holds it, so a bead's melt handler leaving as it
  is called no longer allocates. What allocates still is a stage's start and end (pools, the iron's
  subscriptions) and, while placing, about one frame in forty.
- Render: a moving bead used to redraw the whole 2048 x 2048 shadow map and re-upload its colour's merged
  batch. The shadow view is now fitted on a coarse grid (small moves keep it), only the texels round the
  casters that changed are drawn again, from the copies that reach them (cells too: only those whose
  footprint reaches the patch), and a merged batch re-uploads only the copies that changed. Draws of one
  depth keep their order from frame to frame, so a bead that only changed its slot in a batch is no change
  to the shadow map (a hopping bead redrew half a row of it). About 89% of a frame's CPU is the software
  rasteriser's threads, so per-pixel work is what costs: the surface shader works out once per view or
  object what is the same across it (light, ambient, shininess, rim, shadow coordinates per corner), and all
  detail levels of one shape draw together, so cells are no longer shaded before the far beads that cover
  them. Multisampling (4 samples) is on for the headless frame and the window alike; the bare stack draws
  with the same samples. At rest the remaining gap is the board and the cell discs (the thin disc
  triangles leave most 4x4 blocks partly visible through the bead holes), which the bare stack does not draw.
- Start-up: the first composed frame is dominated by the software rasteriser (compiling the shader
  variants on first use, the first shadow map over the whole room) and by the procedural textures (the
  floor is 1024 x 2048, filled by a few threads while the scene is built; with its sines and noise it is the
  largest single cost on the CPU). In a window the level selection is settled only after its 0.3 s slide-in
  has played in real time, which the first frame shown does not wait for.
- Profile load: the MS-NRBF reader and the graph binding, spread over many small functions: of a decode,
  the stream reader is about 65% and filling the profile 29%, over some 2,600 nodes and 1,000 arrays for 200
  levels, with about 800 of the 930 allocations the profile's own lists. Keeping the wrong beads packed
  instead of as nodes gained 12% with a second read path; not taken (below the aim either way). Reaching
  0.2 ms needs the shape our own writer produces decoded straight into the profile.
- Whole runs: the render system used to walk the scene for its cameras every frame, drawn or not; cameras
  now list themselves per world, and a headless monkey run of 100 000 frames takes 6 s instead of 23 s.
"""


def page(r, build, repetitions, started):
    cpu, cores, renderer, os_name, memory = machine(build)
    lines = []
    add = lines.append
    add("# Performance")
    add("")
    add("Written by `make bench` (`scripts/bench_report.py`) on %s UTC; every figure is the median of %d "
        "repetitions. Other work on the machine makes single figures noisy: ratios compare our figure with "
        "the bare stack's measured in the same run, alternately, and are the figures to go by."
        % (started, repetitions))
    add("")
    add("## Machine")
    add("")
    add("| | |")
    add("|---|---|")
    add("| CPU | %s |" % cpu)
    add("| cores | %s |" % cores)
    add("| memory | %.1f GiB |" % memory)
    add("| GL renderer | %s |" % renderer)
    add("| OS | %s |" % os_name)
    add("")

    aims = []

    add("## Frame CPU, engine and game, no rendering (aim: <= 0.25 ms, no allocation in steady state)")
    add("")
    add("One frame's step as the game runs it headless: the CPU time of the frame's thread (the aim) and the "
        "wall time, which other work on the machine stretches. The bare stack has no game logic, so this aim is "
        "absolute. Allocations are counted over every timed frame: a smaller board is filled (or ironed) again "
        "and again, and the frames that end a stage or start the iron allocate, so its count is not steady "
        "state; the 64x64 board's runs cover one board each.")
    add("")
    add("| moment | board | CPU ms per frame | wall ms | allocations per frame | aim |")
    add("|---|---|---|---|---|---|")
    frame_rows = [
        ("placing one bead a frame", "BM_PlaceOneBeadAFrame/%d"),
        ("placing, the pointer held on a box", "BM_PlaceOneBeadAFramePointerHeldOnABox/%d"),
        ("ironing every bead", "BM_IronTheBoard/%d"),
    ]
    for label, pattern in frame_rows:
        for side in SIDES:
            name = pattern % side
            ms = r.get(name, "cpu_time")
            allocs = r.get(name, "allocs_per_frame")
            allocating = r.get(name, "allocating_frames")
            shown = fmt(allocs, 2) + ("" if allocating is None else " (%s frames allocate)" % fmt(allocating, 0))
            add("| %s | %dx%d | %s | %s | %s | %s |" % (label, side, side, fmt(ms), fmt(r.get(name)), shown,
                                                      verdict(ms, 0.25)))
            if side == 64:
                aims.append(("frame: %s 64x64" % label, ms, allocs))
    for label, name in [("25 coins flying to the counter", "BM_WinScreenPayout/240"),
                        ("3 coins flying", "BM_WinScreenPayout/25"),
                        ("level selection scroll", "BM_LevelSelectionScrolling")]:
        ms = r.get(name, "cpu_time")
        allocs = r.get(name, "allocs_per_frame")
        between = r.get(name, "allocs_per_frame_between_taps")
        note = "" if between is None else " (%s between taps)" % fmt(between, 2)
        add("| %s | | %s | %s | %s%s | %s |" % (label, fmt(ms), fmt(r.get(name)), fmt(allocs, 2), note,
                                                verdict(ms, 0.25)))
        if name != "BM_WinScreenPayout/25":
            aims.append(("frame: " + label, ms, between if between is not None else allocs))
    for label, name in [("32x32 level, three stages: placing", "BM_Level32ThreeStagesPlacing"),
                        ("32x32 level, three stages: ironing", "BM_Level32ThreeStagesIroning")]:
        ms = r.get(name, "cpu_time")
        allocs = r.get(name, "allocs_per_frame")
        allocating = r.get(name, "allocating_frames")
        shown = fmt(allocs, 2) + ("" if allocating is None else " (%s frames allocate)" % fmt(allocating, 0))
        add("| %s | | %s | %s | %s | %s |" % (label, fmt(ms), fmt(r.get(name)), shown, verdict(ms, 0.25)))
    add("")

    add("## Render time per frame, 1080x1920 headless (aim: <= 1.2x the bare stack)")
    add("")
    add("A board of N x N cells with a bead on each, drawn by our renderer (board, cells, beads, shadow "
        "map, multisampling) and by the bare stack (the beads alone, one instanced draw, the same "
        "multisampling), alternately in the same process.")
    add("")
    add("| board | | ours ms | bare stack ms | ratio | shadow draws | aim |")
    add("|---|---|---|---|---|---|---|")
    for side in SIDES:
        for hop, label in ((0, "at rest"), (1, "a bead moving")):
            name = "BM_BoardAgainstBareStack/%d/%d" % (side, hop)
            ratio = r.get(name, "ratio")
            add("| %dx%d | %s | %s | %s | %s | %s | %s |" % (
                side, side, label, fmt(r.get(name, "ours_ms"), 2), fmt(r.get(name, "bare_ms"), 2),
                fmt(ratio, 2), fmt(r.get(name, "shadow_draws"), 0), verdict(ratio, 1.2)))
            if side == 64:
                aims.append(("render 64x64 %s (ratio)" % label, ratio, None))
    add("")

    add("## Process start to the first composed frame (aim: <= 1.5x the bare stack)")
    add("")
    add("From starting the program to its first frame written as a PNG: `pegloom --screenshot` (the level "
        "selection) against `pegloom_bare_stack --frames 1 --screenshot`, alternately. In a window the level "
        "selection is settled only after its slide-in has played in real time (0.3 s), so the window is also "
        "timed to its first frame shown (`pegloom --frames 1`, no PNG, against the same bare-stack run).")
    add("")
    add("| | ours ms | bare stack ms | ratio | our peak MB | bare peak MB | aim |")
    add("|---|---|---|---|---|---|---|")
    for label, name in (("headless, 1080x1920", "BM_StartToFirstFrameHeadless"),
                        ("window (Xvfb), 540x960, settled", "BM_StartToFirstFrameWindow"),
                        ("window (Xvfb), 540x960, first frame shown", "BM_StartToFirstFrameShownInWindow")):
        ratio = r.get(name, "ratio")
        add("| %s | %s | %s | %s | %s | %s | %s |" % (
            label, fmt(r.get(name, "game_ms"), 1), fmt(r.get(name, "bare_ms"), 1), fmt(ratio, 2),
            fmt(r.get(name, "game_peak_mb"), 1), fmt(r.get(name, "bare_peak_mb"), 1), verdict(ratio, 1.5)))
        aims.append(("start-up %s (ratio)" % label, ratio, None))
    add("")

    add("## Profile, 200 levels (aim: load <= 0.2 ms, a save's cost to the frame thread <= 0.2 ms)")
    add("")
    add("| | ms | aim |")
    add("|---|---|---|")
    for label, name in (("load (file read and parsed)", "ProfileLoad"),
                        ("save, frame thread, writer idle", "ProfileSaveFrameCost/busy_writer:0"),
                        ("save, frame thread, writer busy", "ProfileSaveFrameCost/busy_writer:1")):
        ms = r.get(name)
        add("| %s | %s | %s |" % (label, fmt(ms), verdict(ms, 0.2)))
        aims.append(("profile " + label, ms, None))
    add("")

    add("## Peak memory")
    add("")
    add("| | peak resident MB |")
    add("|---|---|")
    add("| pegloom, start to first frame (headless) | %s |" % fmt(r.get("BM_StartToFirstFrameHeadless", "game_peak_mb"), 1))
    add("| pegloom, start to first frame (window) | %s |" % fmt(r.get("BM_StartToFirstFrameWindow", "game_peak_mb"), 1))
    add("| bare stack, start to first frame (headless) | %s |" % fmt(r.get("BM_StartToFirstFrameHeadless", "bare_peak_mb"), 1))
    add("| pegloom, headless demo playing ten levels | %s |" % fmt(r.get("BM_TenLevelRun", "peak_mb"), 1))
    add("")

    add(FINDINGS)
    add("## Where each aim stands")
    add("")
    add("| aim | figure | time | allocations |")
    add("|---|---|---|---|")
    for label, value, allocs in aims:
        allocated = ""
        if label.startswith("frame"):
            limit, shown = 0.25, fmt(value) + " ms CPU"
            if allocs is not None:
                shown += ", %s allocations a frame" % fmt(allocs, 3)
                allocated = "none" if allocs == 0 else "not at zero"
        elif label.startswith("render"):
            limit, shown = 1.2, fmt(value, 2) + "x"
        elif label.startswith("start-up"):
            limit, shown = 1.5, fmt(value, 2) + "x"
        else:
            limit, shown = 0.2, fmt(value) + " ms"
        add("| %s | %s | %s | %s |" % (label, shown, verdict(value, limit), allocated))
    add("")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build/default")
    parser.add_argument("--out", default="docs/performance.md")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--reuse", action="store_true")
    parser.add_argument("--only", choices=sorted(GROUPS), help="run this group again, keep the others' results")
    a = parser.parse_args()
    repetitions = 1 if a.quick else a.repetitions
    binary = os.path.join(a.build, "pegloom_bench")
    if not os.path.exists(binary):
        sys.exit("no %s: build first (make bench builds it)" % binary)
    kept = os.path.join(a.build, "bench_results.json")
    if a.reuse or a.only:
        with open(kept) as f:
            saved = json.load(f)
        if a.only:
            index = list(GROUPS).index(a.only)
            saved["runs"][index] = run_bench(binary, GROUPS[a.only], saved["repetitions"])
            with open(kept, "w") as f:
                json.dump(saved, f)
    else:
        saved = {"started": datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M"), "repetitions": repetitions,
                 "runs": []}
        for group, pattern in GROUPS.items():
            # The process runs are long already (ten alternated starts each): fewer repetitions.
            reps = max(1, repetitions // 2) if group == "startup" else repetitions
            saved["runs"].append(run_bench(binary, pattern, reps))
            with open(kept, "w") as f:
                json.dump(saved, f)
    results = Results()
    for data in saved["runs"]:
        results.add(data)
    text = page(results, a.build, saved["repetitions"], saved["started"])
    with open(a.out, "w") as f:
        f.write(text)
    print("wrote", a.out)


if __name__ == "__main__":
    main()
