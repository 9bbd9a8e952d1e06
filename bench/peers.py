#!/usr/bin/env python3
"""Times Scrivane against the two peer documentation tools of the Free Pascal
world on the same documented library, and prints wall times, peak memory and
the ratios of the medians.

    bench/peers.py [--scrivane build/scrivane] [--rounds 5]
                   [--source /usr/share/fpcsrc/3.2.2/compiler] [--work DIR]
                   [--threads 1,2,4,8,0]

The library is the source folder (by default the compiler of the Free Pascal
sources, Debian package fpc-source-3.2.2) with a documentation comment after
every declaration, made once by tools/add_doc_comments.py into the work
folder (units and include files of the folder itself; the peers cannot take
the per-processor subfolders, whose units share names). Each round runs each
tool into a fresh output folder: Scrivane on the folder, fpdoc (with fpc) on
every unit with the folder as include path, pasdoc (Debian package pasdoc)
on every unit with --staronly. A tool that is not installed is left out.

With --threads, Scrivane runs once per thread count given (0: every hardware
thread), with SCRIVANE_THREADS set, so that the scaling shows beside the
peers; thread counts are only honoured by builds that run in parallel.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(command, env=None):
    """Runs the command; its wall time in seconds and peak memory in MB."""
    start = time.perf_counter()
    with open(os.devnull, "wb") as null:
        process = subprocess.Popen(command, stdout=null, stderr=null, env=env)
        _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    return elapsed, usage.ru_maxrss / 1024.0, code


def count_files(folder):
    return sum(len(files) for _, _, files in os.walk(folder))


def prepare_library(source, work):
    library = os.path.join(work, "library")
    marker = os.path.join(library, ".made")
    if os.path.exists(marker):
        return library
    shutil.rmtree(library, ignore_errors=True)
    staging = os.path.join(work, "staging")
    shutil.rmtree(staging, ignore_errors=True)
    os.makedirs(staging)
    # Only the folder's own files: copy them aside, then annotate.
    for name in os.listdir(source):
        path = os.path.join(source, name)
        if os.path.isfile(path) and name.lower().endswith((".pas", ".pp", ".inc")):
            shutil.copy(path, staging)
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "add_doc_comments.py"), staging,
                    library], check=True, stderr=subprocess.DEVNULL)
    shutil.rmtree(staging)
    open(marker, "w").close()
    return library


def units_of(library):
    return sorted(os.path.join(library, n) for n in os.listdir(library)
                  if n.lower().endswith((".pas", ".pp")))


def scrivane_command(scrivane, library, output):
    with open(os.path.join(library, "Scrivane.ini"), "wb") as ini:
        ini.write(("[Source]\r\nResultPath=%s/\r\n" % output).encode())
    return [scrivane, library]


def fpdoc_command(library, output):
    inputs = ["--input=-Fi%s %s" % (library, unit) for unit in units_of(library)]
    return ["fpdoc", "--package=library", "--format=html", "--output=" + output] + inputs


def pasdoc_command(library, output):
    return (["pasdoc", "--output=" + output, "--format=html", "--staronly",
             "--include=" + library] + units_of(library))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scrivane", default=os.path.join(ROOT, "build", "scrivane"))
    parser.add_argument("--source", default="/usr/share/fpcsrc/3.2.2/compiler")
    parser.add_argument("--work", default=os.path.join(ROOT, "build", "bench-peers"))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--threads", default="")
    args = parser.parse_args()
    if not os.path.isdir(args.source):
        sys.exit("no library at %s (package fpc-source-3.2.2)" % args.source)
    os.makedirs(args.work, exist_ok=True)
    library = prepare_library(args.source, args.work)
    print("library: %s, %d units" % (library, len(units_of(library))))

    tools = []
    thread_counts = [t for t in args.threads.split(",") if t != ""] or [None]
    for threads in thread_counts:
        label = "scrivane" if threads is None else "scrivane/%s" % (threads if threads != "0" else "all")
        env = dict(os.environ, SCRIVANE_UI="console", SCRIVANE_OPEN_LOG=os.devnull)
        if threads is not None:
            env["SCRIVANE_THREADS"] = threads
        tools.append((label, lambda out: scrivane_command(args.scrivane, library, out), env))
    if shutil.which("fpdoc"):
        tools.append(("fpdoc", lambda out: fpdoc_command(library, out), None))
    else:
        print("fpdoc is not installed (package fpc): left out")
    if shutil.which("pasdoc"):
        tools.append(("pasdoc", lambda out: pasdoc_command(library, out), None))
    else:
        print("pasdoc is not installed (package pasdoc): left out")

    results = {label: [] for label, _, _ in tools}
    files = {}
    for round_no in range(args.rounds):
        for label, command, env in tools:
            output = os.path.join(args.work, "out-" + label.replace("/", "-"))
            shutil.rmtree(output, ignore_errors=True)
            os.makedirs(output)
            elapsed, memory, code = run(command(output), env)
            results[label].append((elapsed, memory))
            files[label] = count_files(output)
            print("round %d: %-12s %7.3f s %7.1f MB exit %d" % (round_no + 1, label, elapsed, memory,
                                                               code), flush=True)

    print()
    print("%-12s %9s %9s %9s %9s %8s" % ("tool", "median s", "min s", "max s", "peak MB", "files"))
    medians = {}
    for label, samples in results.items():
        times = [t for t, _ in samples]
        medians[label] = statistics.median(times)
        print("%-12s %9.3f %9.3f %9.3f %9.1f %8d" % (label, medians[label], min(times), max(times),
                                                    max(m for _, m in samples), files[label]))
    base = medians[tools[0][0]]
    for label in medians:
        if label != tools[0][0]:
            print("%s / %s: %.1f" % (label, tools[0][0], medians[label] / base))


if __name__ == "__main__":
    main()
