#!/usr/bin/env python3
"""Times the search box of the modern theme on the Lazarus LCL, keystroke by
keystroke, in headless Chromium, and the run of the program in each theme.

    bench/search_speed.py [--scrivane build/scrivane] [--work DIR] [--rounds 5]
                          [--no-runs]

The library: the LCL of the package lazarus-src (/usr/lib/lazarus/2.2.6/lcl)
with a documentation comment after every declaration (tools/
add_doc_comments.py), written with Theme=Modern and Subfolders=1 into
DIR/modern (default DIR: /tmp/scrivane-search-speed). The page is opened
from file://; the index script is loaded once (its size and its reading time
are shown), then every query is typed one character at a time: for each
keystroke the box's value grows by the character and an input event is
sent, and the time from the event to the matches drawn in the list (the
search, the list's HTML and its layout) is taken with performance.now().
The table gives, per query, the median and the slowest keystroke over the
rounds; the last line the slowest keystroke of all.

Unless --no-runs, the program then writes the LCL in the classic and the
modern theme into fresh folders, `rounds` times each in turn, on every
hardware thread and on one, and the medians are shown.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "browser"))
import browser_test  # noqa: E402  (Browser, Tab, file_url)

LCL = browser_test.LCL_SOURCES
QUERIES = ["a", "se", "setb", "setbounds", "onclick", "tcustom", "undsKeepBa", "x",
           "TControl.SetBo", "Controls.TControl.SetBounds", "TCustomForm."]

# Types the query into the box, a character per keystroke, and gives the
# time of each from its input event to the list laid out, in milliseconds.
TYPE_JS = """(() => {
  const box = document.getElementById('Search'), list = document.getElementById('SearchResults');
  const times = [];
  box.value = '';
  for (const ch of %s) {
    const start = performance.now();
    box.value += ch;
    box.dispatchEvent(new Event('input'));
    void list.offsetHeight;
    times.push(performance.now() - start);
  }
  return [times, list.querySelectorAll('li[role=option]').length]; })()"""


def settings_file(folder, source, output, theme):
    with open(os.path.join(folder, "Scrivane.ini"), "wb") as f:
        f.write(("[Source]\r\nSourcePath=%s/\r\nResultPath=%s/\r\n[Settings]\r\nSubfolders=1\r\n"
                 "Theme=%s\r\n" % (source, output, theme)).encode())


def run_program(scrivane, work, source, theme, threads):
    """One run into a fresh folder; its wall time in seconds."""
    output = os.path.join(work, theme.lower())
    shutil.rmtree(output, ignore_errors=True)
    os.makedirs(output)
    binary = os.path.join(work, "bin")
    os.makedirs(binary, exist_ok=True)
    program = os.path.join(binary, "scrivane")
    shutil.copy2(scrivane, program)
    settings_file(binary, source, output, theme)
    env = dict(os.environ, SCRIVANE_UI="console", SCRIVANE_OPEN_LOG=os.devnull)
    if threads:
        env["SCRIVANE_THREADS"] = str(threads)
    start = time.monotonic()
    subprocess.run([program, "-noopen"], env=env, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, cwd=work)
    return time.monotonic() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scrivane", default=os.path.join(ROOT, "build", "scrivane"))
    parser.add_argument("--work", default=os.path.join(tempfile.gettempdir(),
                                                       "scrivane-search-speed"))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--no-runs", action="store_true")
    args = parser.parse_args()
    if not os.path.isdir(LCL):
        sys.exit("no LCL sources in %s (package lazarus-src)" % LCL)
    chromium = browser_test.find_chromium()
    if not chromium:
        sys.exit("no Chromium")
    os.makedirs(args.work, exist_ok=True)
    source = os.path.join(args.work, "lcl")
    if not os.path.isdir(source):
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "add_doc_comments.py"), LCL,
                        source], check=True, stdout=subprocess.DEVNULL)
    run_program(args.scrivane, args.work, source, "Modern", 0)
    site = os.path.join(args.work, "modern")
    index = os.path.join(site, "scrivane-search.js")
    print("search index: %d bytes (%.2f MB)" % (os.path.getsize(index),
                                               os.path.getsize(index) / 1e6))

    profile = tempfile.mkdtemp(prefix="scrivane-chromium-")
    browser = browser_test.Browser(chromium, profile, os.path.join(args.work, "chromium.log"))
    try:
        tab = browser_test.Tab(browser)
        tab.open(browser_test.file_url(os.path.join(site, "forms_pp.htm")))
        load = tab.evaluate("""new Promise(done => { const start = performance.now();
            scrivaneSearch.load(() => done(performance.now() - start)); })""",
                            await_promise=True)
        print("index loaded and read in %.0f ms (once, when the box is first used)" % load)
        worst = 0.0
        print("%-30s %8s %8s %8s" % ("query", "median", "slowest", "matches"))
        for query in QUERIES:
            times = []
            matches = 0
            for _ in range(args.rounds):
                round_times, matches = tab.evaluate(TYPE_JS % browser_test.json.dumps(query))
                times += round_times
            worst = max(worst, max(times))
            print("%-30s %6.1f ms %6.1f ms %8d" % (query, statistics.median(times), max(times),
                                                 matches))
        print("slowest keystroke of all: %.1f ms" % worst)
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)

    if args.no_runs:
        return
    for threads, label in ((0, "every thread"), (1, "one thread")):
        times = {"Classic": [], "Modern": []}
        for _ in range(args.rounds):
            for theme in times:
                times[theme].append(run_program(args.scrivane, args.work, source, theme, threads))
        classic = statistics.median(times["Classic"])
        modern = statistics.median(times["Modern"])
        print("run on %s: classic %.2f s, modern %.2f s (%+.0f %%)"
              % (label, classic, modern, (modern / classic - 1) * 100))


if __name__ == "__main__":
    main()
