#!/usr/bin/env python3
"""Times the program over libraries of growing size and on growing thread
counts, with the peak memory of each run.

    bench/scaling.py [--build build-bench] [--rounds 3] [--units 100,1000,5000,20000]
                     [--threads 1,2,4,8,0] [--work DIR] [--no-compiler]

The libraries: the compiler of the Free Pascal sources with a documentation
comment after every declaration (as bench/peers.py makes it; left out when
fpc-source-3.2.2 is not installed or with --no-compiler), and synthetic
libraries of the given unit counts written by bench_corpus (the corpus
generator of the benchmarks: two classes with four members and two
constants a unit). Each round runs the program on a fresh result folder
once per thread count (0: every hardware thread, SCRIVANE_THREADS unset);
then, on the largest count of 5,000 units or fewer, a start over unchanged
sources, which finds nothing to do. The table gives the median wall time,
the time per unit, the speed-up over one thread and the largest peak
memory (the resident set of the process) of the rounds.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peers  # noqa: E402  (prepare_library, run)

ROOT = peers.ROOT


def write_settings(library, output):
    with open(os.path.join(library, "Scrivane.ini"), "wb") as ini:
        ini.write(("[Source]\r\nResultPath=%s/\r\n" % output).encode())


def program_env(threads):
    env = dict(os.environ, SCRIVANE_UI="console", SCRIVANE_OPEN_LOG=os.devnull)
    env.pop("SCRIVANE_THREADS", None)
    if threads != "0":
        env["SCRIVANE_THREADS"] = threads
    return env


def fresh_run(scrivane, library, output, threads):
    shutil.rmtree(output, ignore_errors=True)
    os.makedirs(output)
    write_settings(library, output)
    elapsed, memory, code = peers.run([scrivane, library], program_env(threads))
    if code != 0:
        sys.exit("%s exited with %d on %s" % (scrivane, code, library))
    return elapsed, memory


def synthetic_library(build, work, units):
    library = os.path.join(work, "synthetic-%d" % units)
    marker = os.path.join(library, ".made")
    if not os.path.exists(marker):
        shutil.rmtree(library, ignore_errors=True)
        subprocess.run([os.path.join(build, "bench", "bench_corpus"), library, str(units)],
                       check=True, stdout=subprocess.DEVNULL)
        open(marker, "w").close()
    return library


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build-bench"))
    parser.add_argument("--work", default=os.path.join(ROOT, "build-bench", "scaling"))
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--units", default="100,1000,5000,20000")
    parser.add_argument("--threads", default="1,2,4,8,0")
    parser.add_argument("--source", default="/usr/share/fpcsrc/3.2.2/compiler")
    parser.add_argument("--no-compiler", action="store_true")
    args = parser.parse_args()
    scrivane = os.path.join(args.build, "scrivane")
    if not os.path.exists(scrivane):
        sys.exit("no program at %s: build with -DSCRIVANE_BENCH=ON" % scrivane)
    os.makedirs(args.work, exist_ok=True)
    thread_counts = [t for t in args.threads.split(",") if t]

    libraries = []
    if not args.no_compiler and os.path.isdir(args.source):
        libraries.append(("compiler", peers.prepare_library(args.source, args.work)))
    for units in [int(u) for u in args.units.split(",") if u]:
        libraries.append(("%d units" % units, synthetic_library(args.build, args.work, units)))

    synthetic_counts = [len(peers.units_of(lib)) for n, lib in libraries if n != "compiler"]
    restart_units = max([u for u in synthetic_counts if u <= 5000], default=None)
    print("%-14s %7s %6s %9s %11s %8s %8s" % ("library", "threads", "units", "median s",
                                               "ms per unit", "speed-up", "peak MB"))
    restarts = []
    for name, library in libraries:
        units = len(peers.units_of(library))
        output = os.path.join(args.work, "out")
        base = None
        for threads in thread_counts:
            samples = [fresh_run(scrivane, library, output, threads) for _ in range(args.rounds)]
            median = statistics.median(t for t, _ in samples)
            base = base or median
            print("%-14s %7s %6d %9.3f %11.3f %8.2f %8.1f" % (
                name, threads if threads != "0" else "all", units, median, 1000 * median / units,
                base / median, max(m for _, m in samples)), flush=True)
        if name != "compiler" and units == restart_units:
            # The site is complete and the sources unchanged: a start finds
            # nothing to do.
            restarts = [peers.run([scrivane, library], program_env("0"))
                        for _ in range(args.rounds)]
            print("%-14s unchanged restart: %.3f s median, %.1f MB peak" % (
                name, statistics.median(t for t, _, _ in restarts),
                max(m for _, m, _ in restarts)), flush=True)

if __name__ == "__main__":
    main()
