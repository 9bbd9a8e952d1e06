#!/usr/bin/env python3
"""Times the program over libraries of growing size and on growing thread
counts, with the peak memory of each run.

    bench/scaling.py [--build build-bench] [--rounds 3] [--units 100,1000,5000,20000]
                     [--real 1000,5000] [--threads 1,2,4,8,0] [--work DIR] [--no-compiler]

The libraries: the compiler of the Free Pascal sources with a documentation
comment after every declaration (as bench/peers.py makes it; left out when
fpc-source-3.2.2 is not installed or with --no-compiler), and synthetic
libraries of the given unit counts written by bench_corpus (the corpus
generator of the benchmarks: two classes with four members and two
constants a unit), and real-shaped libraries of the --real unit counts:
copies of that compiler library, each in a folder of its own, with every
unit and every type name (T...) renamed by the copy's number, so that the
pages, links, class tree and glossary grow as a real library's do. Each round runs the program on a fresh result folder
once per thread count (0: every hardware thread, SCRIVANE_THREADS unset);
then, on the largest count of 5,000 units or fewer, a start over unchanged
sources, which finds nothing to do, and on the largest real-shaped library
a rerun after one unit was touched, beside a full run. The table gives the median wall time,
the time per unit, the speed-up over one thread and the largest peak
memory (the resident set of the process) of the rounds.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peers  # noqa: E402  (prepare_library, run)

ROOT = peers.ROOT


def write_settings(library, output):
    # The real-shaped libraries hold their units in folders of their own.
    with open(os.path.join(library, "Scrivane.ini"), "wb") as ini:
        ini.write(("[Source]\r\nResultPath=%s/\r\n[Settings]\r\nSubfolders=1\r\n"
                   % output).encode())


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


def real_library(compiler, work, units):
    """Copies of the compiler library, renamed, until `units` units stand."""
    library = os.path.join(work, "real-%d" % units)
    marker = os.path.join(library, ".made")
    if os.path.exists(marker):
        return library
    shutil.rmtree(library, ignore_errors=True)
    sources = {}
    for name in os.listdir(compiler):
        if name.lower().endswith((".pas", ".pp", ".inc")):
            with open(os.path.join(compiler, name), "rb") as f:
                sources[name] = f.read()
    unit_names = sorted(n for n in sources if n.lower().endswith((".pas", ".pp")))
    stems = {os.path.splitext(n)[0].lower() for n in unit_names}
    # Unit names and type names, whole words, in any letter case.
    word = re.compile(rb"\b([A-Za-z_][A-Za-z0-9_]*)\b")

    def renamed(text, copy):
        def one(m):
            name = m.group(1)
            lower = name.decode("latin-1").lower()
            if lower in stems or (len(name) > 1 and name[:1] == b"T" and name[1:2].isupper()):
                return name + b"_%d" % copy
            return name
        return word.sub(one, text)

    made = 0
    copy = 0
    while made < units:
        copy += 1
        folder = os.path.join(library, "copy%03d" % copy)
        os.makedirs(folder)
        for name, text in sources.items():
            stem, ext = os.path.splitext(name)
            is_unit = name in unit_names
            if is_unit and made >= units:
                continue
            target = stem + "_%d" % copy + ext if is_unit else name
            with open(os.path.join(folder, target), "wb") as f:
                f.write(renamed(text, copy))
            made += is_unit
    open(marker, "w").close()
    return library


def touched_rerun(scrivane, library, output, threads):
    """A full run, then a run after one unit's time was moved on."""
    full, _ = fresh_run(scrivane, library, output, threads)
    units = sorted(os.path.join(d, n) for d, _, names in os.walk(library) for n in names
                   if n.lower().endswith((".pas", ".pp")))
    unit = units[len(units) // 2]
    stat = os.stat(unit)
    os.utime(unit, (stat.st_atime, stat.st_mtime + 60))
    rerun, memory, code = peers.run([scrivane, library], program_env(threads))
    if code != 0:
        sys.exit("%s exited with %d on %s" % (scrivane, code, library))
    return full, rerun, memory


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build-bench"))
    parser.add_argument("--work", default=os.path.join(ROOT, "build-bench", "scaling"))
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--units", default="100,1000,5000,20000")
    parser.add_argument("--real", default="1000,5000")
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
    if libraries and libraries[0][0] == "compiler":
        for units in [int(u) for u in args.real.split(",") if u]:
            libraries.append(("real %d" % units, real_library(libraries[0][1], args.work, units)))

    synthetic_counts = [unit_count(lib) for n, lib in libraries if n.endswith(" units")]
    restart_units = max([u for u in synthetic_counts if u <= 5000], default=None)
    print("%-14s %7s %6s %9s %11s %8s %8s" % ("library", "threads", "units", "median s",
                                               "ms per unit", "speed-up", "peak MB"))
    restarts = []
    for name, library in libraries:
        units = unit_count(library)
        output = os.path.join(args.work, "out")
        base = None
        for threads in thread_counts:
            samples = [fresh_run(scrivane, library, output, threads) for _ in range(args.rounds)]
            median = statistics.median(t for t, _ in samples)
            base = base or median
            print("%-14s %7s %6d %9.3f %11.3f %8.2f %8.1f" % (
                name, threads if threads != "0" else "all", units, median, 1000 * median / units,
                base / median, max(m for _, m in samples)), flush=True)
        if name.endswith(" units") and units == restart_units:
            # The site is complete and the sources unchanged: a start finds
            # nothing to do.
            restarts = [peers.run([scrivane, library], program_env("0"))
                        for _ in range(args.rounds)]
            print("%-14s unchanged restart: %.3f s median, %.1f MB peak" % (
                name, statistics.median(t for t, _, _ in restarts),
                max(m for _, m, _ in restarts)), flush=True)

    real = [(n, lib) for n, lib in libraries if n.startswith("real ")]
    if real:
        name, library = real[-1]
        output = os.path.join(args.work, "out")
        rounds = [touched_rerun(scrivane, library, output, "0") for _ in range(args.rounds)]
        full = statistics.median(f for f, _, _ in rounds)
        rerun = statistics.median(r for _, r, _ in rounds)
        print("%-14s touched rerun: %.3f s median, %.0f%% of a full run (%.3f s), %.1f MB peak" % (
            name, rerun, 100 * rerun / full, full, max(m for _, _, m in rounds)), flush=True)


def unit_count(library):
    return sum(1 for _, _, names in os.walk(library) for n in names
               if n.lower().endswith((".pas", ".pp")))


if __name__ == "__main__":
    main()
