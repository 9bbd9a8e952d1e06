#!/usr/bin/env python3
"""Times the comment rules beyond the classic one on a large library, and
prints the median wall time of each run, its ratio to the first one, the
peak memory and the files written:

- the library with a classic comment after every declaration
  (tools/add_doc_comments.py makes that copy), classic settings: the help
  the classic rules give;
- the same copy with ReadComments=1 and DocumentAll=1: the cost of the
  rules on the same help;
- the sources as they are, with ReadComments=1 and DocumentAll=1: the help
  of every declaration from the comments the library has.

    bench/comment_rules.py [--scrivane build/scrivane] [--rounds 3]
                           [--source /usr/lib/lazarus/2.2.6/lcl] [--work DIR]
                           [--threads N]

Every run has Subfolders=1 and writes into a fresh result folder.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peers  # noqa: E402  (run, count_files)

BOTH = "ReadComments=1\r\nDocumentAll=1\r\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--scrivane", default=os.path.join(peers.ROOT, "build", "scrivane"))
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--source", default="/usr/lib/lazarus/2.2.6/lcl")
    parser.add_argument("--work", default=None)
    parser.add_argument("--threads", default="")
    args = parser.parse_args()
    if not os.path.isdir(args.source):
        print("no sources at", args.source)
        return 0
    work = args.work or tempfile.mkdtemp(prefix="scrivane-rules-")
    binary = os.path.join(work, "bin")
    os.makedirs(binary, exist_ok=True)
    program = os.path.join(binary, "scrivane")
    shutil.copy(args.scrivane, program)
    env = dict(os.environ, SCRIVANE_UI="console", SCRIVANE_OPEN_LOG=os.devnull)
    if args.threads:
        env["SCRIVANE_THREADS"] = args.threads
    annotated = os.path.join(work, "annotated")
    if not os.path.isdir(annotated):
        tool = os.path.join(peers.ROOT, "tools", "add_doc_comments.py")
        subprocess.run([sys.executable, tool, args.source, annotated, "--ext", "pas,pp,inc"],
                       check=True, stdout=subprocess.DEVNULL)
    variants = [("annotated, classic", annotated, ""), ("annotated, both rules", annotated, BOTH),
                ("as it is, both rules", args.source, BOTH)]
    rows = []
    for name, source, keys in variants:
        times, peak, files = [], 0.0, 0
        for _ in range(args.rounds):
            output = os.path.join(work, "out")
            shutil.rmtree(output, ignore_errors=True)
            os.makedirs(output)
            # The settings beside the program, naming the sources: the
            # source folder stays as it is.
            with open(os.path.join(binary, "Scrivane.ini"), "wb") as ini:
                ini.write(("[Source]\r\nSourcePath=%s/\r\nResultPath=%s/\r\n[Settings]\r\n"
                           "Subfolders=1\r\n%s" % (source, output, keys)).encode())
            elapsed, memory, _ = peers.run([program, "-noopen"], env=env)
            times.append(elapsed)
            peak = max(peak, memory)
            files = peers.count_files(output)
        rows.append((name, statistics.median(times), peak, files))
    base = rows[0][1]
    print("%-30s %10s %8s %10s %8s" % ("library, settings", "median s", "ratio", "peak MB",
                                        "files"))
    for name, median, peak, files in rows:
        print("%-30s %10.2f %8.2f %10.0f %8d" % (name, median, median / base, peak, files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
