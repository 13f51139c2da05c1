#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the performance table of scripts/perf.sh and prints it as Markdown.

usage: perf.py <bench-build-dir> [rounds] [web-figures.json]

Must run on an X server (perf.sh starts Xvfb). Start-up and memory are
measured on fomiru_startup_probe (the program as main.cpp starts it), on
fomiru_practice_startup_probe (fomiru れんしゅう as practice_main.cpp starts
it) and on fomiru_reference_window, started in turn in the same rounds; the other
figures come from one run of fomiru_bench. The web build's rows come from
the JSON that web/tests/browser/perf.mjs printed, when given. Exits with 1
when a figure misses its goal.
"""

import json
import os
import statistics
import subprocess
import sys
import time


def launch(executable, *args):
    """Starts a probe; returns (ms from just before the start to its first
    painted frame, its peak resident memory in KiB, what it printed)."""
    # The probe reads the same clock: CLOCK_MONOTONIC.
    start = time.monotonic_ns()
    child = subprocess.Popen([executable, *args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    output = child.stdout.read().decode()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    told = dict(line.split(" ", 1) for line in output.splitlines() if " " in line)
    if child.returncode != 0 or "first_frame_ns" not in told:
        sys.exit(f"{executable} {' '.join(args)} failed (status {child.returncode}): {output!r}")
    return (int(told["first_frame_ns"]) - start) / 1e6, usage.ru_maxrss, told


def startup(build, rounds):
    program = os.path.join(build, "fomiru_startup_probe")
    practice = os.path.join(build, "fomiru_practice_startup_probe")
    reference = os.path.join(build, "fomiru_reference_window")
    runs = {"program": [], "reference": [], "worksheet": [], "practice": []}
    # One round unmeasured: disk cache and font cache warm for both.
    for measured in [False] + [True] * rounds:
        for name, argv in (("program", [program]), ("reference", [reference]),
                           ("worksheet", [program, "--worksheet"]), ("practice", [practice])):
            result = launch(*argv)
            if measured:
                runs[name].append(result)
    return runs


def benchmarks(build, platform="xcb", only=None):
    environment = dict(os.environ, QT_QPA_PLATFORM=platform)
    chosen = [f"--benchmark_filter={only}"] if only else []
    output = subprocess.run([os.path.join(build, "fomiru_bench"), "--benchmark_format=json", *chosen],
                            env=environment, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            check=True).stdout
    found = {}
    for benchmark in json.loads(output)["benchmarks"]:
        if "error_occurred" in benchmark and benchmark["error_occurred"]:
            sys.exit(f"{benchmark['name']}: {benchmark.get('error_message')}")
        found[benchmark["name"].split("/")[0]] = benchmark
    return found


def microseconds(benchmark):
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[benchmark["time_unit"]]
    return benchmark["real_time"] * scale


def machine(qt_version):
    def first(path, key):
        with open(path, encoding="utf-8") as lines:
            for line in lines:
                if line.startswith(key):
                    return line.split(":", 1)[1].strip()
        return "?"

    cores = set()
    with open("/proc/cpuinfo", encoding="utf-8") as lines:
        physical = core = None
        for line in lines:
            if line.startswith("physical id"):
                physical = line.split(":", 1)[1].strip()
            elif line.startswith("core id"):
                core = line.split(":", 1)[1].strip()
                cores.add((physical, core))
    memory_gib = int(first("/proc/meminfo", "MemTotal").split()[0]) / 1024 / 1024
    with open("/etc/debian_version", encoding="utf-8") as version:
        debian = version.read().strip()
    return (f"{first('/proc/cpuinfo', 'model name')}, {len(cores) or '?'} cores / {os.cpu_count()} threads, "
            f"{memory_gib:.1f} GiB RAM, Debian {debian}, Qt {qt_version}")


def main():
    build = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    runs = startup(build, rounds)
    found = benchmarks(build)
    found_offscreen = benchmarks(build, "offscreen", "WindowResize4K")

    def median(name, index):
        return statistics.median(run[index] for run in runs[name])

    rows = []
    failed = False

    def row(figure, measured, reference, judged, passed):
        nonlocal failed
        failed = failed or not passed
        rows.append((figure, measured, reference, judged, "pass" if passed else "FAIL"))

    start, start_reference = median("program", 0), median("reference", 0)
    row(f"start to first painted frame (median of {rounds})", f"{start:.1f} ms",
        f"reference window {start_reference:.1f} ms",
        f"{start / start_reference:.2f}× (goal ≤ 1.1×)", start / start_reference <= 1.1)
    practice_start = median("practice", 0)
    row(f"fomiru れんしゅう: start to first painted frame (median of {rounds})", f"{practice_start:.1f} ms",
        f"reference window {start_reference:.1f} ms",
        f"{practice_start / start_reference:.2f}× (goal ≤ 1.1×)", practice_start / start_reference <= 1.1)
    memory_reference = median("reference", 1)
    for name, figure in (("program", "peak memory, started and painted (max RSS, median)"),
                         ("worksheet", "peak memory with the finished 88.88 × 0.888 worksheet")):
        memory = median(name, 1)
        row(figure, f"{memory / 1024:.1f} MiB", f"reference window {memory_reference / 1024:.1f} MiB",
            f"{memory / memory_reference:.2f}× (goal ≤ 1.2×)", memory / memory_reference <= 1.2)

    gate = found["BM_GateCpuUse"]["cpu_percent_of_core"]
    row("CPU while a run waits at a gate for 5 s", f"{gate:.3f} % of a core", "—", "goal < 1 %", gate < 1)
    wait = found["BM_Wait300"]
    shortest, longest = wait["shortest_ms"], wait["longest_ms"]
    row(f"`Wait(300)` elapsed ({wait['iterations']} waits)", f"{shortest:.1f} to {longest:.1f} ms",
        "300 ms asked", "goal 300 to 320 ms", shortest >= 300 and longest <= 320)
    # The window's outer size in twips, as the resize rule takes it: about
    # 1264 × 771 px of client area.
    for name, figure in (("BM_BoardResize", "one resize pass to 19200 × 12000 twips (about 1264 × 771 px), board"),
                         ("BM_BoardAndWidgetsResize",
                          "one resize pass to 19200 × 12000 twips (about 1264 × 771 px), board and widgets")):
        pass_us = microseconds(found[name])
        row(figure, f"{pass_us:.1f} µs", "—", "goal < 1 ms", pass_us < 1000)
    frame_us = 1e6 / 60
    # The window's own work in memory (the offscreen platform: the same
    # raster engine, the backing store a plain image); on Xvfb, beside a
    # window of one plain widget, which is what the platform takes for the
    # resize whatever the window holds.
    in_memory = microseconds(found_offscreen["BM_WindowResize4K"])
    row("the window resized to 3840 × 2160 px (4K) from its design size, laid out and painted "
        "(Qt's offscreen platform)",
        f"{in_memory / 1000:.1f} ms", "a frame at 60 Hz, 16.7 ms", f"{in_memory / frame_us:.2f}× (goal ≤ 1×)",
        in_memory <= frame_us)
    on_x, plain_x = microseconds(found["BM_WindowResize4K"]), microseconds(found["BM_PlainWindowResize4K"])
    row("the same on Xvfb", f"{on_x / 1000:.1f} ms", f"a window of one plain widget, {plain_x / 1000:.1f} ms",
        f"the window's own share {(on_x - plain_x) / 1000:.1f} ms (goal ≤ a frame, 16.7 ms)",
        on_x - plain_x <= frame_us)
    # The longest key, not the mean: each must be shown within the frame it
    # was pressed in. On Xvfb, as the start rows, the backing store's image
    # put to the X server included.
    keys = found["BM_PracticeKey"]
    longest_key_ms = keys["longest_ms"]
    row(f"fomiru れんしゅう: a key on the asked cell (the right answer) answered and repainted, on Xvfb; "
        f"every key of {int(keys['practices'])} practices of 88.88 × 0.888, {int(keys['keys_per_practice'])} keys each",
        f"longest {longest_key_ms:.2f} ms (mean {microseconds(keys) / 1000:.2f} ms)", "a frame at 60 Hz, 16.7 ms",
        f"{longest_key_ms * 1000 / frame_us:.2f}× (goal ≤ 1×)",
        keys["practices"] >= 1 and longest_key_ms * 1000 <= frame_us)
    run_us = microseconds(found["BM_CompleteRun"])
    row("one complete run of 88.88 × 0.888 through the worksheet model", f"{run_us:.1f} µs",
        "a frame at 60 Hz, 16.7 ms", f"{run_us / frame_us:.4f}× (goal < 1×)", run_us < frame_us)

    if len(sys.argv) > 3:
        with open(sys.argv[3], encoding="utf-8") as figures:
            web = json.load(figures)
        for figures, speed in ((web["fast"], ""), (web["slow"], f", processor slowed down {web['slowdown']}×")):
            first, reference = figures["firstFrameMs"], figures["referenceFirstFrameMs"]
            # The two pages are loaded in turn, so each round gives a pair:
            # the spread of the pairs' ratios tells a miss of the goal from
            # the noise of this machine, which moves whole runs by a tenth.
            pairs = sorted(p / r for p, r in zip(figures["programRuns"], figures["referenceRuns"]))
            low, high = pairs[round(0.25 * (len(pairs) - 1))], pairs[round(0.75 * (len(pairs) - 1))]
            row(f"web: navigation to the first frame showing the board{speed} (median of {web['rounds']}; "
                f"largest contentful paint {figures['paintMs']:.1f} ms)",
                f"{first:.1f} ms",
                f"its own first frame as static markup, face preloaded, {reference:.1f} ms "
                f"(largest contentful paint {figures['referencePaintMs']:.1f} ms)",
                f"{first / reference:.2f}× (goal ≤ 1.1×; the rounds' own ratios {low:.2f}× to {high:.2f}×, "
                "quartiles)", first / reference <= 1.1)
        for engine, visit in web["firstVisits"].items():
            # The folder's address and index.html are one file.
            sent = ["/" if name == "/index.html" else name for name in visit["sent"]]
            twice = sorted({name for name in sent if sent.count(name) > 1})
            once = not twice
            row(f"web: bytes a first visit transfers in {engine}, the worker's install included "
                f"({visit['files']} answers, from the host's log)",
                f"{visit['gzipped'] / 1000:.1f} KB gzipped ({visit['raw'] / 1000:.1f} KB as sent)", "—",
                "goal ≤ 120 KB gzipped, each file once" + ("" if once else f" ({len(twice)} sent more than once)"),
                visit["gzipped"] <= 120000 and once)
        practice = web["practice"]
        for speed, (ms, program_ms) in (("", (practice["fastMs"], practice["fastProgramMs"])),
                                        (f", processor slowed down {web['slowdown']}×",
                                         (practice["slowMs"], practice["slowProgramMs"]))):
            row(f"web: fomiru れんしゅう's navigation to the first frame showing the board{speed} "
                f"(median of {web['rounds']})", f"{ms:.1f} ms", f"fomiru's page, {program_ms:.1f} ms",
                f"{ms / program_ms:.2f}× (goal ≤ 1.1×)", ms / program_ms <= 1.1)
        for keys, speed, judged in ((practice["keys"]["fast"], "", True),
                                    (practice["keys"]["slow"], f", processor slowed down {web['slowdown']}×", False)):
            # The frame is judged at this machine's speed, as the window's
            # keys are; slowed down, the figure is what a low-end Chromebook
            # would take.
            row(f"web: fomiru れんしゅう, a key on the asked cell to its answer written to the page{speed} "
                f"({keys['count']} digits of 88.88 × 0.888)",
                f"longest {keys['longestMs']:.1f} ms (median {keys['medianMs']:.1f} ms)", "a frame at 60 Hz, 16.7 ms",
                f"{keys['longestMs'] / 16.7:.2f}×" + (" (goal ≤ 1×)" if judged else " (not judged)"),
                keys["count"] > 0 and (not judged or keys["longestMs"] <= 16.7))
        cpu = web["gateCpuPercent"]
        row("web: CPU of the page while a run waits at a gate for 5 s", f"{cpu:.3f} % of a core", "—",
            "goal < 1 %", cpu < 1)
        waits = web["wait300"]
        row(f"web: `Wait(300)` in the page ({waits['count']} waits)",
            f"{waits['shortest']:.1f} to {waits['longest']:.1f} ms", "300 ms asked", "goal 300 to 320 ms",
            waits["shortest"] >= 300 and waits["longest"] <= 320)

    print(f"Measured on: {machine(runs['program'][0][2].get('qt_version', '?'))}")
    print()
    print("| Figure | Measured | Reference | Ratio / goal | Result |")
    print("|---|---|---|---|---|")
    for cells in rows:
        print("| " + " | ".join(cells) + " |")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
