#!/usr/bin/env python3
"""Opens the help generated for the example library in headless Chromium.

The built program writes the example library's help twice, once with the
Webdings glyphs (the default) and once with UseWebdings=0, into copies of
examples/ under the artefact folder. Chromium then opens index.htm, a unit
page and a class frameset of each from file:// and the test checks that
  - no script error is raised while a page loads or unloads, and the index
    page's RestoreState (on load) and SaveState (on unload) do run;
  - the switches of the index page swap the unit columns and the class
    columns, and switch back;
  - without Webdings every image the pages name loads (naturalWidth > 0)
    at the size the page gives it.
Screenshots of every opened page stay in the artefact folder.

Chromium is driven over the DevTools protocol on --remote-debugging-pipe
(fd 3 carries commands to it, fd 4 its answers, each message JSON ended by
a NUL byte), with nothing but the standard library.

Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium, unless the
environment sets SCRIVANE_BROWSER_REQUIRED=1, which turns that into a fault).
"""
import argparse
import base64
import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

SKIP = 77
# The images the pages name without Webdings; the program writes them.
PAGE_IMAGES = {"prev.gif", "next.gif", "ancestor.gif", "sample.gif", "protect.gif",
               "readonly.gif", "bullet.gif", "roundbul.gif", "ABC.gif", "PLUS.gif", "TREE.gif"}
HERE = os.path.dirname(os.path.abspath(__file__))
STEP_TIMEOUT = 30.0


class Failure(Exception):
    pass


def find_chromium():
    named = os.environ.get("CHROMIUM")
    if named:
        return named if os.access(named, os.X_OK) else None
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return "/usr/bin/chromium" if os.access("/usr/bin/chromium", os.X_OK) else None


class Browser:
    """One headless Chromium and its DevTools pipe."""

    def __init__(self, executable, profile, log_path):
        # The browser reads its commands from cmd_read and answers into
        # out_write; this side keeps the other two ends.
        cmd_read, self._cmd_write = os.pipe()
        self._out_read, out_write = os.pipe()
        flags = [
            "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--user-data-dir=" + profile,
            "--remote-debugging-pipe", "--hide-scrollbars", "--window-size=1100,800",
            "--disable-features=PushMessaging,Translate,MediaRouter",
        ]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")

        def place_pipes():
            os.dup2(cmd_read, 3)
            os.dup2(out_write, 4)

        self._log = open(log_path, "wb")
        self._process = subprocess.Popen(
            [executable] + flags + ["about:blank"], stdin=subprocess.DEVNULL,
            stdout=self._log, stderr=subprocess.STDOUT, preexec_fn=place_pipes,
            pass_fds=(3, 4))
        os.close(cmd_read)
        os.close(out_write)
        self._next_id = 0
        self._answers = {}
        self._events = queue.Queue()
        self._lock = threading.Condition()
        self._reader = threading.Thread(target=self._read_loop, daemon=True)
        self._reader.start()

    def _read_loop(self):
        buffer = b""
        while True:
            chunk = os.read(self._out_read, 65536)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    with self._lock:
                        self._answers[message["id"]] = message
                        self._lock.notify_all()
                else:
                    self._events.put(message)
        with self._lock:
            self._answers[None] = {"error": {"message": "the browser closed its pipe"}}
            self._lock.notify_all()

    def call(self, method, params=None, session=None):
        self._next_id += 1
        ident = self._next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._cmd_write, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + STEP_TIMEOUT
        with self._lock:
            while ident not in self._answers and None not in self._answers:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Failure("no answer to " + method)
                self._lock.wait(left)
            answer = self._answers.pop(ident, None) or self._answers[None]
        if "error" in answer:
            raise Failure(method + ": " + answer["error"].get("message", "error"))
        return answer.get("result", {})

    def drop_events(self):
        while True:
            try:
                self._events.get_nowait()
            except queue.Empty:
                return

    def wait_event(self, method, session):
        """Waits for the event, passing over the others."""
        deadline = time.monotonic() + STEP_TIMEOUT
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure("no " + method)
            try:
                event = self._events.get(timeout=left)
            except queue.Empty:
                raise Failure("no " + method)
            if event.get("method") == method and event.get("sessionId") == session:
                return event

    def close(self):
        try:
            self.call("Browser.close")
        except Failure:
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._cmd_write)
        self._log.close()


# Loaded into every page and frame before its own scripts. It keeps the
# message of every uncaught script error, and a note of each call of the
# index page's state functions, in localStorage (shared by all file:// pages
# here), because the DevTools events of a page that is being unloaded are
# dropped along with its context. The state functions are wrapped once the
# document is parsed, before the body's load handler runs; the handlers look
# them up when they fire, so they call the wrappers, which call the page's
# own functions unchanged.
ERROR_KEY = "scrivane-test-errors"
CALLS_KEY = "scrivane-test-calls"
TRACED = ("RestoreState", "SaveState")
PAGE_PROBE = """(() => {
  const note = (key, text) => localStorage.setItem(key, (localStorage.getItem(key) || '') + text);
  addEventListener('error', e =>
      note(%(errors)s, location.pathname.split('/').pop() + ': ' + e.message + '\\n'));
  addEventListener('DOMContentLoaded', () => {
    for (const name of %(traced)s) {
      const own = window[name];
      if (typeof own == 'function')
        window[name] = function() { note(%(calls)s, name + ' '); return own.apply(this, arguments); };
    }
  });
})();""" % {"errors": json.dumps(ERROR_KEY), "calls": json.dumps(CALLS_KEY),
             "traced": json.dumps(list(TRACED))}


class Tab:
    """One page target with the domains the checks need."""

    def __init__(self, browser):
        self.browser = browser
        target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = browser.call("Target.attachToTarget",
                                    {"targetId": target, "flatten": True})["sessionId"]
        self.call("Page.enable")
        self.call("Page.addScriptToEvaluateOnNewDocument", {"source": PAGE_PROBE})
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": 1100, "height": 800, "deviceScaleFactor": 1, "mobile": False})

    def call(self, method, params=None):
        return self.browser.call(method, params, self.session)

    def taken(self, key):
        """The text the page probe kept under the key; removes it."""
        return self.evaluate("""(() => {
            const v = localStorage.getItem(%s) || ''; localStorage.removeItem(%s);
            return v; })()""" % (json.dumps(key), json.dumps(key)))

    def script_errors(self):
        """The script errors of every page and frame since the last call."""
        return [line for line in self.taken(ERROR_KEY).split("\n") if line]

    def calls(self):
        """The traced functions that ran since the last call, in order."""
        return self.taken(CALLS_KEY).split()

    def open(self, url):
        """Navigates and waits until the page and all its frames have loaded."""
        self.browser.drop_events()
        frame = self.call("Page.navigate", {"url": url})
        if frame.get("errorText"):
            raise Failure("cannot open %s: %s" % (url, frame["errorText"]))
        self.browser.wait_event("Page.loadEventFired", self.session)
        # Let late work (timers, image decoding) settle.
        self.evaluate("new Promise(r => setTimeout(r, 200))", await_promise=True)

    def evaluate(self, expression, context=None, await_promise=False):
        params = {"expression": expression, "returnByValue": True,
                  "awaitPromise": await_promise}
        if context is not None:
            params["contextId"] = context
        result = self.call("Runtime.evaluate", params)
        if "exceptionDetails" in result:
            raise Failure("%s threw: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def frame_contexts(self):
        """An isolated script world in every frame, keyed by the frame's URL."""
        contexts = {}

        def walk(node):
            frame = node["frame"]
            world = self.call("Page.createIsolatedWorld",
                              {"frameId": frame["id"], "worldName": "scrivane-test"})
            contexts[frame["url"]] = world["executionContextId"]
            for child in node.get("childFrames", []):
                walk(child)

        walk(self.call("Page.getFrameTree")["frameTree"])
        return contexts

    def click(self, selector):
        """A real mouse click in the middle of the element."""
        box = self.evaluate(
            "(() => { const r = document.querySelector(%s).getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2, r.width, r.height]; })()"
            % json.dumps(selector))
        if box[2] <= 0 or box[3] <= 0:
            raise Failure(selector + " is not visible, so it cannot be clicked")
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": box[0], "y": box[1],
                                                   "button": "left", "clickCount": 1})

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))


def file_url(path):
    return "file://" + urllib.parse.quote(os.path.abspath(path))


def generate(scrivane, examples, site, use_webdings, artefacts):
    """Runs the program on a fresh copy of the example library."""
    shutil.rmtree(site, ignore_errors=True)
    # Leave out what an earlier run wrote into examples/ itself.
    shutil.copytree(examples, site, ignore=shutil.ignore_patterns(
        "Scrivane.ini", "*.htm", *PAGE_IMAGES))
    with open(os.path.join(site, "Scrivane.ini"), "wb") as f:
        f.write(b"[Settings]\r\nUseWebdings=%d\r\n" % (1 if use_webdings else 0))
    log = os.path.join(artefacts, os.path.basename(site) + "-open.log")
    if os.path.exists(log):
        os.remove(log)
    env = dict(os.environ, SCRIVANE_UI="console", SCRIVANE_OPEN_LOG=log)
    done = subprocess.run([scrivane, site], stdin=subprocess.DEVNULL, env=env,
                          capture_output=True, timeout=120)
    if done.returncode != 0:
        raise Failure("scrivane ended with %d: %s" % (done.returncode, done.stderr[-2000:]))
    if not os.path.isfile(os.path.join(site, "index.htm")):
        raise Failure("scrivane wrote no index.htm into " + site)
    with open(log, encoding="utf-8", errors="replace") as f:
        if "index.htm" not in f.read():
            raise Failure("scrivane did not ask to open index.htm")


# The switches of the index page: the handler a click calls, the column it
# hides and the column it shows.
SWITCHES = [
    ("ShowByNames", "ByDependances", "ByNames"),
    ("ShowByDependances", "ByNames", "ByDependances"),
    ("SortClasses", "ClassTree", "ClassesByName"),
    ("ShowClassTree", "ClassesByName", "ClassTree"),
]

# Every image of every frame: its source, whether it loaded, its natural
# size and the size the page asks for (0 when the page gives none).
IMAGES_JS = """Array.from(document.images).map(i => ({
  src: i.getAttribute('src'), complete: i.complete,
  natural: [i.naturalWidth, i.naturalHeight],
  wanted: [+(i.getAttribute('width') || 0), +(i.getAttribute('height') || 0)]}))"""


def check_images(tab, page_name, shown, expect):
    for url, context in tab.frame_contexts().items():
        for image in tab.evaluate(IMAGES_JS, context):
            where = "%s (%s): %s" % (page_name, os.path.basename(url), image["src"])
            shown.add(image["src"])
            expect(image["complete"] and image["natural"][0] > 0, where + " loads")
            fits = all(not wanted or wanted == natural
                       for wanted, natural in zip(image["wanted"], image["natural"]))
            expect(fits, "%s is %s, the page wants %s" % (where, image["natural"], image["wanted"]))


def column_shown(tab, column_id):
    return tab.evaluate("getComputedStyle(document.getElementById(%s)).display != 'none'"
                        % json.dumps(column_id))


# Pages opened after the index page, each loaded and then unloaded by the
# next: a unit page, a class frameset, the unit page with a code sample
# link, and a sample page.
OTHER_PAGES = ["shapes_pas.htm", "tcircle.htm", "shapelist_pas.htm", "Buildingadrawing.htm"]


def check_site(browser, site, variant, artefacts, expect):
    """Opens the pages of one generated site; returns the image sources shown."""
    tab = Tab(browser)
    index_url = file_url(os.path.join(site, "index.htm"))
    shown = set()

    def no_script_error(when):
        errors = tab.script_errors()
        expect(not errors, "%s, %s: script errors: %s" % (variant, when, errors))

    tab.open(index_url)
    tab.screenshot(os.path.join(artefacts, variant + "-index.png"))
    calls = tab.calls()
    expect(calls == ["RestoreState"], variant + ": RestoreState runs once on load: %s" % calls)
    no_script_error("loading index.htm")
    if variant == "images":
        check_images(tab, "index.htm", shown, expect)

    for handler, hidden, revealed in SWITCHES:
        before = (column_shown(tab, hidden), column_shown(tab, revealed))
        if not expect(before == (True, False), "%s: before %s, %s shows and %s is hidden" %
                      (variant, handler, hidden, revealed)):
            continue
        tab.click("#%s [onclick='%s();']" % (hidden, handler))
        after = (column_shown(tab, hidden), column_shown(tab, revealed))
        expect(after == (False, True), "%s: a click calling %s hides %s and shows %s (got %s)"
               % (variant, handler, hidden, revealed, after))
        if handler == "SortClasses":
            tab.screenshot(os.path.join(artefacts, variant + "-index-switched.png"))
    no_script_error("switching the index columns")

    for page in OTHER_PAGES:
        tab.open(file_url(os.path.join(site, page)))
        if page == OTHER_PAGES[0]:
            calls = tab.calls()
            expect(calls == ["SaveState"], variant + ": SaveState runs once on unload: %s" % calls)
        no_script_error("leaving the previous page and loading " + page)
        tab.screenshot(os.path.join(artefacts, "%s-%s.png" % (variant, page[:-4])))
        if variant == "images":
            check_images(tab, page, shown, expect)
    tab.open(index_url)  # unloads the last page
    no_script_error("leaving " + OTHER_PAGES[-1])
    tab.calls()  # the next site starts with no notes
    return shown


def named_images(site):
    """The .gif files the generated pages name (the example library has no
    class pictures)."""
    names = set()
    for entry in os.listdir(site):
        if entry.endswith(".htm"):
            with open(os.path.join(site, entry), "rb") as f:
                for match in re.finditer(rb'<img src="?([A-Za-z]+\.gif)', f.read()):
                    names.add(match.group(1).decode())
    return names


class Expectations:
    """Counts the checks; keeps the message of each one that failed."""

    def __init__(self):
        self.passed = 0
        self.faults = []

    def __call__(self, condition, message):
        if condition:
            self.passed += 1
        else:
            self.faults.append(message)
        return condition


def check_error_trap(browser, expect):
    """The script-error checks must see an error raised on load and one
    raised on unload, or their silence about the help proves nothing."""
    tab = Tab(browser)
    tab.open(file_url(os.path.join(HERE, "data", "faulty.htm")))
    load_errors = tab.script_errors()
    tab.open(file_url(os.path.join(HERE, "data", "plain.htm")))
    unload_errors = tab.script_errors()
    expect(len(load_errors) == 1 and "LoadFault" in load_errors[0],
           "an error on load is seen once: %s" % load_errors)
    expect(len(unload_errors) == 1 and "UnloadFault" in unload_errors[0],
           "an error on unload is seen once: %s" % unload_errors)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scrivane", required=True, help="the built program")
    parser.add_argument("--examples", required=True, help="the example library")
    parser.add_argument("--artefacts", required=True, help="folder for sites and screenshots")
    args = parser.parse_args()

    chromium = find_chromium()
    if not chromium:
        if os.environ.get("SCRIVANE_BROWSER_REQUIRED") == "1":
            print("FAIL: no Chromium found (set CHROMIUM or install chromium)")
            return 1
        print("SKIP: no Chromium found")
        return SKIP

    os.makedirs(args.artefacts, exist_ok=True)
    sites = {"webdings": True, "images": False}
    for variant, use_webdings in sites.items():
        generate(args.scrivane, args.examples, os.path.join(args.artefacts, "site-" + variant),
                 use_webdings, args.artefacts)

    expect = Expectations()
    profile = tempfile.mkdtemp(prefix="scrivane-chromium-")
    browser = Browser(chromium, profile, os.path.join(args.artefacts, "chromium.log"))
    try:
        check_error_trap(browser, expect)
        for variant in sites:
            site = os.path.join(args.artefacts, "site-" + variant)
            shown = check_site(browser, site, variant, args.artefacts, expect)
            named = named_images(site)
            if variant == "images":
                expect(named == PAGE_IMAGES, "the pages name the built-in images: %s"
                       % sorted(named))
                expect(named <= shown, "every named image is shown by an opened page; not: %s"
                       % sorted(named - shown))
            else:
                expect(not named and not shown, "with Webdings no page names an image")
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)

    for fault in expect.faults:
        print("FAIL: " + fault)
    print("screenshots and sites in " + args.artefacts)
    print("browser: %d passed, %d failed" % (expect.passed, len(expect.faults)))
    return 1 if expect.faults else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print("FAIL: " + str(failure))
        sys.exit(1)
