#!/usr/bin/env python3
"""Opens generated help sites in headless Chromium and works their controls.

The built program writes four sites into the artefact folder, each from a
fresh copy of its library: the example library with its own Scrivane.ini
(the images, the first run a new user makes) and with UseWebdings=1, and the
deep fixture in data/deep (a class tree five levels deep, a class and a
member of Windows-1251 names) with and without Webdings. Chromium opens them
from file:// and then again from Python's web server on 127.0.0.1, and the
test checks that
  - no page of the example site shows a console error (an exception, on
    load or unload, or a failed load), RestoreState runs on load and
    SaveState on unload, and without Webdings every image loads at the size
    the page gives it and no frame shows a stray glyph;
  - the switches of the index page swap the unit and the class columns;
  - a click on a branch glyph of the class tree opens the branch and a
    second one closes it; expand-all opens every branch, collapse-all
    closes them, and a third press opens them again;
  - the chosen views come back when the index page is loaded again (from
    the cookie on the web server, from the page's storage for file://);
  - a member link, tshape.htm#area, opens the class with its main frame at
    the member, also for the member of the Windows-1251 name;
  - the class of the Windows-1251 name is reached by its link.
The modern theme's sites are the example library and the Lazarus LCL (its
sources from the package lazarus-src, every declaration given a comment by
tools/add_doc_comments.py), both with Theme=Modern; from file:// and from
the server the test checks that
  - every page of the example, and a choice of the LCL's, loads with no
    console error, in standards mode, read as UTF-8, with a language, a
    viewport, no font or frame element, no resource from elsewhere, images
    with alternative texts and headings in order, and that its texts have a
    contrast of at least 4.5:1 in the light and in the dark scheme;
  - the search box, reached with "/", finds a member by a part of its name
    (with its kind and class) and by its qualified name; the arrow keys and
    Enter, or a click, open it at the member;
  - classic page names and anchors (tshape.htm#draw, an inherited member's
    plain and class-named anchors) land on their members;
  - the emulated dark scheme changes the colours, and the switch (from the
    keyboard) changes them back, kept on the next page;
  - at 390 px no page scrolls sideways and the sidebar folds behind the
    bar's button (Enter opens it, Escape closes it); at 1280 px the sidebar
    stands beside the content;
  - the class tree folds by a click on a branch's marker and by Enter, with
    the script and without it; the views switch by the keyboard; expand and
    collapse all open and close every branch; a chosen view comes back.
Screenshots stay in the artefact folder; --readme-images DIR also writes the
README's pictures (index-page.png, class-page.png, class-tree.png, and of the
modern theme modern-index.png, modern-class-page.png, modern-dark.png,
modern-phone.png, modern-search.png) to DIR.

Chromium is driven over the DevTools protocol on --remote-debugging-pipe
(fd 3 carries commands to it, fd 4 its answers, each message JSON ended by
a NUL byte), with nothing but the standard library.

Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium, unless the
environment sets SCRIVANE_BROWSER_REQUIRED=1, which turns that into a fault).
"""
import argparse
import base64
import functools
import http.server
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
        self._passed = []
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

    def take_events(self):
        """Every event not yet taken, also those wait_event passed over."""
        events, self._passed = self._passed, []
        while True:
            try:
                events.append(self._events.get_nowait())
            except queue.Empty:
                return events

    def wait_event(self, method, session):
        """Waits for the event; the others stay for take_events."""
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
            self._passed.append(event)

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
        for domain in ("Page", "Runtime", "Log"):
            self.call(domain + ".enable")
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
        """The script errors of every page and frame since the last call,
        also those raised while a page was unloaded."""
        return [line for line in self.taken(ERROR_KEY).split("\n") if line]

    def console_errors(self):
        """The errors the console showed since the last call: exceptions,
        console.error calls and failed loads, of every frame."""
        errors = []
        for event in self.browser.take_events():
            if event.get("sessionId") != self.session:
                continue
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                errors.append(details.get("exception", {}).get("description") or details["text"])
            elif method == "Runtime.consoleAPICalled" and params["type"] in ("error", "assert"):
                errors.append(" ".join(str(a.get("value", a.get("description")))
                                       for a in params["args"]))
            elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
                entry = params["entry"]
                errors.append("%s %s" % (entry["text"], entry.get("url", "")))
        return errors

    def calls(self):
        """The traced functions that ran since the last call, in order."""
        return self.taken(CALLS_KEY).split()

    def _settle(self):
        # Let late work (timers, image decoding, frame navigation) settle.
        self.evaluate("new Promise(r => setTimeout(r, 150))", await_promise=True)

    def open(self, url):
        """Navigates and waits until the page and all its frames have loaded."""
        frame = self.call("Page.navigate", {"url": url})
        if frame.get("errorText"):
            raise Failure("cannot open %s: %s" % (url, frame["errorText"]))
        self.browser.wait_event("Page.loadEventFired", self.session)
        self._settle()

    def reload(self):
        self.call("Page.reload")
        self.browser.wait_event("Page.loadEventFired", self.session)
        self._settle()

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
            contexts[frame["url"] + frame.get("urlFragment", "")] = world["executionContextId"]
            for child in node.get("childFrames", []):
                walk(child)

        walk(self.call("Page.getFrameTree")["frameTree"])
        return contexts

    def frame(self, page):
        """The URL and script world of the frame showing the page."""
        for url, context in self.frame_contexts().items():
            if urllib.parse.urlsplit(url).path.endswith("/" + page):
                return url, context
        raise Failure("no frame shows " + page)

    def click(self, element):
        """A real mouse click in the middle of the element (a script
        expression, or a selector)."""
        if not element.startswith("("):
            element = "document.querySelector(%s)" % json.dumps(element)
        box = self.evaluate(
            "(() => { const e = %s; if (!e) return null; e.scrollIntoView({block: 'nearest'});"
            " const r = e.getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2, r.width, r.height]; })()"
            % element)
        if box is None:
            raise Failure(element + " is not on the page")
        if box[2] <= 0 or box[3] <= 0:
            raise Failure(element + " is not visible, so it cannot be clicked")
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": box[0], "y": box[1],
                                                   "button": "left", "clickCount": 1})

    def follow(self, element):
        """Clicks a link and waits until the page it opens has loaded."""
        self.click(element)
        self.browser.wait_event("Page.loadEventFired", self.session)
        self._settle()

    def screenshot(self, *paths):
        data = base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"})["data"])
        for path in paths:
            if path:
                with open(path, "wb") as f:
                    f.write(data)


def file_url(path):
    return "file://" + urllib.parse.quote(os.path.abspath(path))


class Site:
    """One generated help site and how it is reached: from file:// or from
    the local web server."""

    def __init__(self, name, folder, images, base):
        self.name, self.folder, self.images, self.base = name, folder, images, base

    def url(self, page):
        if self.base:
            return self.base + "/" + os.path.basename(self.folder) + "/" + page
        return file_url(os.path.join(self.folder, page))

    def label(self):
        return "%s (%s)" % (self.name, "http" if self.base else "file")

    def screenshot_name(self, what):
        return "%s-%s-%s.png" % (self.name, "http" if self.base else "file", what)


def generate(scrivane, library, site, settings, artefacts):
    """Runs the program on a fresh copy of a library, with the [Settings]
    lines given, or None for the library's own Scrivane.ini."""
    shutil.rmtree(site, ignore_errors=True)
    # Leave out what an earlier run wrote into the library itself.
    ignored = ["*.htm", *PAGE_IMAGES]
    if settings is not None:
        ignored.append("Scrivane.ini")
    shutil.copytree(library, site, ignore=shutil.ignore_patterns(*ignored))
    config = os.path.join(site, "Scrivane.ini")
    if settings is not None:
        with open(config, "wb") as f:
            f.write("".join(line + "\r\n" for line in ["[Settings]"] + settings).encode())
    else:
        # Drop the [Source] section an earlier run in the library may have
        # recorded: with it the copy would count as generated already.
        with open(config, "rb") as f:
            text = f.read()
        with open(config, "wb") as f:
            f.write(re.sub(rb"(?ms)^\[Source\]\r?\n.*?(?=^\[|\Z)", b"", text))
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


# The switches of the index page: the handler a click calls, the column it
# hides and the column it shows.
SWITCHES = [
    ("ShowByNames", "ByDependances", "ByNames"),
    ("ShowByDependances", "ByNames", "ByDependances"),
    ("SortClasses", "ClassTree", "ClassesByName"),
    ("ShowClassTree", "ClassesByName", "ClassTree"),
]

# Every image of a frame: its source, whether it loaded, its natural size
# and the size the page asks for (0 when the page gives none).
IMAGES_JS = """Array.from(document.images).map(i => ({
  src: i.getAttribute('src'), complete: i.complete,
  natural: [i.naturalWidth, i.naturalHeight],
  wanted: [+(i.getAttribute('width') || 0), +(i.getAttribute('height') || 0)]}))"""

# The characters a frame shows that are neither printable ASCII nor a
# non-breaking space: a symbol-font glyph without its font shows as one.
STRAY_JS = r"""Array.from(new Set(
  (document.body ? document.body.innerText : '').replace(/[\x20-\x7e\s\u00a0]/g, '')))"""


def switch_selector(handler):
    return "[onclick='%s();']" % handler


def column_shown(tab, column_id):
    return tab.evaluate("getComputedStyle(document.getElementById(%s)).display != 'none'"
                        % json.dumps(column_id))


def check_page(tab, site, page, shown_images, expect):
    """Opens one page (a frameset with its frames) and checks every frame:
    no script or console error, and without Webdings every image loaded at
    its size and no stray glyph."""
    tab.open(site.url(page))
    errors = tab.script_errors() + tab.console_errors()
    expect(not errors, "%s: console errors on loading %s (or leaving the page before): %s"
           % (site.label(), page, errors))
    if not site.images:
        return
    for url, context in tab.frame_contexts().items():
        where = "%s %s (%s)" % (site.label(), page, os.path.basename(url))
        for image in tab.evaluate(IMAGES_JS, context):
            shown_images.add(image["src"])
            expect(image["complete"] and image["natural"][0] > 0,
                   "%s: %s loads" % (where, image["src"]))
            fits = all(not wanted or wanted == natural
                       for wanted, natural in zip(image["wanted"], image["natural"]))
            expect(fits, "%s: %s is %s, the page wants %s"
                   % (where, image["src"], image["natural"], image["wanted"]))
        stray = tab.evaluate(STRAY_JS, context)
        expect(not stray, "%s shows stray glyphs %s" % (where, stray))


def check_example_site(browser, site, artefacts, readme, expect):
    """The example library's help: every page, the index switches, a member
    link and the views kept over a reload."""
    tab = Tab(browser)
    shown_images = set()

    check_page(tab, site, "index.htm", shown_images, expect)
    calls = tab.calls()
    expect(calls == ["RestoreState"], "%s: RestoreState runs once on load: %s"
           % (site.label(), calls))
    tab.screenshot(os.path.join(artefacts, site.screenshot_name("index")),
                   readme and os.path.join(readme, "index-page.png"))
    for handler, hidden, revealed in SWITCHES:
        before = (column_shown(tab, hidden), column_shown(tab, revealed))
        if not expect(before == (True, False), "%s: before %s, %s shows and %s is hidden"
                      % (site.label(), handler, hidden, revealed)):
            continue
        tab.click("#%s %s" % (hidden, switch_selector(handler)))
        after = (column_shown(tab, hidden), column_shown(tab, revealed))
        expect(after == (False, True), "%s: a click calling %s hides %s and shows %s (got %s)"
               % (site.label(), handler, hidden, revealed, after))

    pages = sorted(name for name in os.listdir(site.folder) if name.endswith(".htm")
                   and not name.startswith(("top_", "left_", "main_")))
    pages.remove("index.htm")
    for page in pages:
        check_page(tab, site, page, shown_images, expect)
        if page == pages[0]:
            calls = tab.calls()
            expect(calls == ["SaveState"], "%s: SaveState runs once on unload: %s"
                   % (site.label(), calls))
    if site.images:
        named = named_images(site.folder)
        expect(named == PAGE_IMAGES, "%s: the pages name the built-in images: %s"
               % (site.label(), sorted(named)))
        expect(named <= shown_images, "%s: every named image is shown by a page; not: %s"
               % (site.label(), sorted(named - shown_images)))
    else:
        expect(not named_images(site.folder) and not shown_images,
               "%s: with Webdings no page names an image" % site.label())

    # A member link of the glossary opens the class with its main frame at
    # the member.
    tab.open(site.url("index.htm"))
    tab.follow("a[href='tshape.htm#area']")
    check_member_shown(tab, site, "tshape.htm", "area", expect)
    tab.screenshot(os.path.join(artefacts, site.screenshot_name("member")),
                   readme and os.path.join(readme, "class-page.png"))
    check_views_kept(tab, site, expect)
    expect(not tab.script_errors() + tab.console_errors(),
           "%s: no console error while switching, following and reloading" % site.label())
    tab.calls()  # the next site starts with no notes


def check_member_shown(tab, site, page, anchor, expect):
    # The frameset passes the anchor on once it has loaded: give the main
    # frame a moment to take it.
    for _ in range(20):
        url, frame = tab.frame("main_" + page)
        if url.endswith("#" + anchor):
            break
        time.sleep(0.1)
    where = "%s: %s#%s" % (site.label(), page, anchor)
    expect(urllib.parse.urlsplit(url).path.endswith("/main_" + page) and
           url.endswith("#" + anchor), "%s opens main_%s#%s in the main frame, not %s"
           % (where, page, anchor, url))
    place = tab.evaluate("""(() => {
        const a = document.getElementsByName(%s)[0];
        return a ? [scrollY, a.getBoundingClientRect().top,
                    document.scrollingElement.scrollHeight - innerHeight] : null; })()"""
                         % json.dumps(anchor), frame)
    if not expect(place is not None, "%s: the main frame has the anchor" % where):
        return
    scroll, top, most = place
    expect(scroll > 0 and (abs(top) <= 1 or scroll >= most - 1),
           "%s: the main frame is scrolled to the member (scrolled %s of %s, the member at %s)"
           % (where, scroll, most, top))


# The pages the class tree links, in its order. The pages name no code page,
# so how a browser shows a name above ASCII is its guess; the addresses are
# ASCII.
TREE_LINKS_JS = "Array.from(document.querySelectorAll('#ClassTree td > a'))"


def tree_shown(tab):
    """The pages of the classes the class tree shows."""
    return tab.evaluate(TREE_LINKS_JS + """
        .filter(a => a.getClientRects().length > 0).map(a => a.getAttribute('href'))""")


def check_views_kept(tab, site, expect):
    """The name order of the units, the class list and the closed class tree
    are chosen, the page is loaded again, and it shows them again: from the
    cookie on the web server, from the page's storage for file://."""
    tab.open(site.url("index.htm"))
    tree = tree_shown(tab)
    for press in ("ExpandCollapseAll", "ExpandCollapseAll"):
        tab.click(switch_selector(press))
    closed = tree_shown(tab)
    for press in ("ShowByNames", "SortClasses"):
        tab.click(switch_selector(press))
    tab.calls()
    tab.reload()
    where = site.label() + ", loaded again"
    expect(tab.calls() == ["SaveState", "RestoreState"],
           "%s: SaveState on unload, RestoreState on load" % where)
    expect(column_shown(tab, "ByNames") and not column_shown(tab, "ByDependances"),
           "%s: the units by name show" % where)
    if not expect(column_shown(tab, "ClassesByName") and not column_shown(tab, "ClassTree"),
                  "%s: the class list shows" % where):
        return
    kept = tab.evaluate("[document.cookie, localStorage.getItem('state ' + location.pathname)]")
    if site.base:
        expect(kept == ["state=112", None], "%s: the views are in the cookie: %s" % (where, kept))
    else:
        expect(kept == ["", "112"], "%s: the views are in the storage: %s" % (where, kept))
    tab.click("#ClassesByName " + switch_selector("ShowClassTree"))
    expect(tree_shown(tab) == closed and len(closed) < len(tree),
           "%s: the class tree is closed as it was left: %s" % (where, tree_shown(tab)))
    # Back to the views of a first visit, for the checks that follow.
    tab.click("#ByNames " + switch_selector("ShowByDependances"))
    tab.click("#ClassTree " + switch_selector("ExpandCollapseAll"))


# The deep fixture library: its class tree, five levels deep, and its class
# and member of Windows-1251 names (TЗверь, Рычать).
ZOO = os.path.join(HERE, "data", "deep")
BEAST = "T\u0417\u0432\u0435\u0440\u044c"
ROAR = "\u0420\u044b\u0447\u0430\u0442\u044c"


def link_name(name):
    """The program's spelling of a name in addresses: lower-case ASCII, each
    Windows-1251 byte as "-" and two hexadecimal digits."""
    return "".join(chr(b).lower() if b < 128 else "-%02x" % b for b in name.encode("cp1251"))


def zoo_pages(*names):
    return [link_name(name) + ".htm" for name in names]


ZOO_TREE = zoo_pages("TAnimal", "TMammal", "TCarnivore", "TFeline", "TLion", "TTiger",
                     "TCanine", "TWolf", BEAST, "THerbivore", "TBird", "TEagle")
ZOO_FIRST_SHOWN = zoo_pages("TAnimal", "TMammal", "TBird", "TEagle")
ZOO_MAMMALS_OPEN = zoo_pages("TAnimal", "TMammal", "TCarnivore", "THerbivore", "TBird", "TEagle")


def glyph_of(name):
    """The clickable glyph in the row of the class."""
    return ("(%s.find(a => a.getAttribute('href') == %s).closest('tr')"
            ".querySelector('[onclick]'))" % (TREE_LINKS_JS, json.dumps(link_name(name) + ".htm")))


def check_deep_tree(browser, site, artefacts, readme, expect):
    """The class tree of the deep fixture: its glyphs and expand-all."""
    tab = Tab(browser)
    where = site.label()
    tab.open(site.url("index.htm"))
    written = tab.evaluate(TREE_LINKS_JS + ".map(a => a.getAttribute('href'))")
    expect(written == ZOO_TREE, "%s: the tree links %s, not %s" % (where, ZOO_TREE, written))
    expect(tree_shown(tab) == ZOO_FIRST_SHOWN,
           "%s: at first the tree shows %s, not %s" % (where, ZOO_FIRST_SHOWN, tree_shown(tab)))
    steps = [
        (glyph_of("TMammal"), ZOO_MAMMALS_OPEN),
        (glyph_of("TCarnivore"), ZOO_TREE),
        # Closing a branch closes the branches inside it too.
        (glyph_of("TMammal"), ZOO_FIRST_SHOWN),
        (glyph_of("TMammal"), ZOO_MAMMALS_OPEN),
        (glyph_of("TMammal"), ZOO_FIRST_SHOWN),
        (switch_selector("ExpandCollapseAll"), ZOO_TREE),
        (switch_selector("ExpandCollapseAll"), zoo_pages("TAnimal")),
        (switch_selector("ExpandCollapseAll"), ZOO_TREE),
    ]
    for number, (control, wanted) in enumerate(steps, 1):
        tab.click(control)
        got = tree_shown(tab)
        if not expect(got == wanted, "%s: click %d on the tree shows %s, not %s"
                      % (where, number, wanted, got)):
            break
    tab.screenshot(os.path.join(artefacts, site.screenshot_name("tree")),
                   readme and os.path.join(readme, "class-tree.png"))
    expect(not tab.script_errors() + tab.console_errors(),
           "%s: no console error on folding the tree" % where)
    tab.calls()


def check_deep_links(browser, site, artefacts, readme, expect):
    """The pages of the Windows-1251 class and member, reached by their links."""
    tab = Tab(browser)
    where = site.label()
    beast = link_name(BEAST)
    tab.open(site.url("index.htm"))
    tab.click(switch_selector("SortClasses"))
    # Its bytes sort the class last in the class list.
    last = "#ClassesByName li:last-child a"
    href = tab.evaluate("document.querySelector(%s).getAttribute('href')" % json.dumps(last))
    expect(href == beast + ".htm", "%s: the class list links %s.htm, not %s" % (where, beast, href))
    tab.follow(last)
    for frame in ("top_", "left_", "main_"):
        url, context = tab.frame(frame + beast + ".htm")
        expect(tab.evaluate("document.title", context).endswith(" frame)"),
               "%s: %s%s.htm loads in its frame" % (where, frame, beast))
    tab.open(site.url("index.htm"))
    tab.follow("a[href='%s.htm#%s']" % (beast, link_name(ROAR)))
    check_member_shown(tab, site, beast + ".htm", link_name(ROAR), expect)
    expect(not tab.script_errors() + tab.console_errors(),
           "%s: no console error on the pages of Windows-1251 names" % where)
    tab.calls()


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


def check_error_trap(browser, expect):
    """The error checks must see an error raised on load, one raised on
    unload and a failed load, or their silence about the help proves
    nothing."""
    tab = Tab(browser)
    tab.open(file_url(os.path.join(HERE, "data", "faulty.htm")))
    load_errors = tab.script_errors()
    console = tab.console_errors()
    tab.open(file_url(os.path.join(HERE, "data", "plain.htm")))
    unload_errors = tab.script_errors()
    expect(len(load_errors) == 1 and "LoadFault" in load_errors[0],
           "an error on load is seen once: %s" % load_errors)
    expect(len(unload_errors) == 1 and "UnloadFault" in unload_errors[0],
           "an error on unload is seen once: %s" % unload_errors)
    expect(any("LoadFault" in e for e in console) and any("missing.gif" in e for e in console),
           "the console shows the error and the failed load: %s" % console)


class LocalServer:
    """Python's web server on 127.0.0.1, serving a folder from a thread."""

    def __init__(self, folder):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                # The browser asks every server for its icon; the help has
                # none, and the missing icon is no fault of a page.
                if self.path == "/favicon.ico":
                    self.send_response(204)
                    self.end_headers()
                else:
                    super().do_GET()

        handler = functools.partial(Quiet, directory=folder)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.base = "http://127.0.0.1:%d" % self._server.server_address[1]
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()


# The modern theme. Its sites: the example library and the Lazarus LCL (the
# Debian package lazarus-src, every declaration given a comment by
# tools/add_doc_comments.py), each written with Theme=Modern.
LCL_SOURCES = "/usr/lib/lazarus/2.2.6/lcl"
TOOLS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "tools")

# What each modern site is checked with: a part of a member's name with the
# member it finds, a qualified name, classic page names and anchors with the
# name of the member they land on, a few pages to load, pages wide enough to
# need care on a phone, and the page a search starts from.
MODERN_CASES = {
    "modern-example": {
        "part": ("oveB", "MoveBy", "tshape.htm#moveby"),
        "qualified": ("TShape.Draw", "tshape.htm#draw"),
        "anchors": [("tshape.htm#draw", "Draw"), ("tcircle.htm#moveby", "MoveBy"),
                    ("tcircle.htm#tshape_moveby", "MoveBy"), ("tcircle.htm#area", "Area"),
                    ("shapes_pas.htm#tshape", "TShape")],
        "pages": None,  # every page
        "wide": ["index.htm", "tshape.htm", "shapes_pas.htm"],
        "start": "index.htm",
    },
    "modern-lcl": {
        "part": ("undsKeepBa", "SetBoundsKeepBase", "tcontrol.htm#setboundskeepbase"),
        "qualified": ("Controls.TControl.SetBounds", "tcontrol.htm#setbounds"),
        "anchors": [("tbutton.htm#setbounds", "SetBounds"),
                    ("tbutton.htm#tcontrol_setbounds", "SetBounds"),
                    ("tcustomform.htm#close", "Close")],
        "pages": ["index.htm", "controls_pp.htm", "forms_pp.htm", "tcontrol.htm",
                  "tcustomform.htm", "tbutton.htm", "twincontrol.htm", "graphics_pp.htm",
                  "lclintf_pas.htm"],
        "wide": ["index.htm", "tcontrol.htm", "controls_pp.htm", "tcustomform.htm"],
        # Its index page holds a glossary of a hundred thousand entries; the
        # search starts from another page.
        "start": "forms_pp.htm",
    },
}


def prepare_lcl(site):
    """The LCL's units with a comment after every declaration, in the site
    folder; false where the sources are not installed."""
    if not os.path.isdir(LCL_SOURCES):
        return False
    shutil.rmtree(site, ignore_errors=True)
    done = subprocess.run([sys.executable, os.path.join(TOOLS, "add_doc_comments.py"),
                           LCL_SOURCES, site], capture_output=True, timeout=300)
    if done.returncode != 0:
        raise Failure("add_doc_comments.py ended with %d: %s" % (done.returncode,
                                                                 done.stderr[-2000:]))
    return True


def run_in_place(scrivane, site, settings, artefacts):
    """Runs the program on a library already in the site folder."""
    with open(os.path.join(site, "Scrivane.ini"), "wb") as f:
        f.write("".join(line + "\r\n" for line in ["[Settings]"] + settings).encode())
    log = os.path.join(artefacts, os.path.basename(site) + "-open.log")
    env = dict(os.environ, SCRIVANE_UI="console", SCRIVANE_OPEN_LOG=log)
    done = subprocess.run([scrivane, site], stdin=subprocess.DEVNULL, env=env,
                          capture_output=True, timeout=300)
    if done.returncode != 0:
        raise Failure("scrivane ended with %d: %s" % (done.returncode, done.stderr[-2000:]))


KEY_CODES = {"ArrowDown": 40, "ArrowUp": 38, "ArrowRight": 39, "Enter": 13, "Escape": 27,
             "Tab": 9}


def type_text(tab, text):
    """Keystrokes of printable characters, one after the other."""
    for ch in text:
        tab.call("Input.dispatchKeyEvent", {"type": "keyDown", "key": ch, "text": ch,
                                            "unmodifiedText": ch})
        tab.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": ch})


def press(tab, key):
    code = KEY_CODES[key]
    down = {"type": "rawKeyDown", "key": key, "code": key, "windowsVirtualKeyCode": code,
            "nativeVirtualKeyCode": code}
    if key == "Enter":
        down.update(type="keyDown", text="\r", unmodifiedText="\r")
    tab.call("Input.dispatchKeyEvent", down)
    tab.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": key,
                                        "windowsVirtualKeyCode": code})


def wait_for(tab, expression, what, timeout=STEP_TIMEOUT):
    """The expression's value once it is truthy."""
    deadline = time.monotonic() + timeout
    while True:
        value = tab.evaluate(expression)
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("no " + what)
        time.sleep(0.05)


SEARCH_SHOWN_JS = """(() => {
  const list = document.getElementById('SearchResults');
  if (!list || list.hidden || document.getElementById('Search').value !== %s) return null;
  const options = Array.from(list.querySelectorAll('li[role=option]'));
  return options.length ? options.map(o => [o.querySelector('a').getAttribute('href'),
      o.querySelector('.r-name').textContent, o.querySelector('.r-where').textContent,
      o.getAttribute('aria-selected')]) : null; })()"""


def search(tab, query, key="/"):
    """Puts the cursor in the search box with the key ("/" or "s"), types
    the query and returns the matches it shows: address, name, kind and
    place, selected."""
    tab.evaluate("document.activeElement && document.activeElement.blur()")
    type_text(tab, key)
    focused = tab.evaluate("document.activeElement && document.activeElement.id")
    if focused != "Search":
        raise Failure('"%s" puts the cursor in the search box, not in %s' % (key, focused))
    tab.evaluate("document.getElementById('Search').value = ''")
    type_text(tab, query)
    return wait_for(tab, SEARCH_SHOWN_JS % json.dumps(query), "matches for " + query)


ANCHOR_SHOWN_JS = """(() => {
  const id = decodeURIComponent(location.hash.slice(1));
  const target = document.getElementById(id);
  if (!target) return null;
  const block = target.closest('section') || target;
  const heading = block.querySelector('h3, h4') || target;
  const pad = parseFloat(getComputedStyle(document.documentElement).scrollPaddingTop) || 0;
  return [location.pathname.split('/').pop() + location.hash, target.getBoundingClientRect().top,
          pad, scrollY, document.scrollingElement.scrollHeight - innerHeight,
          heading.textContent.trim()]; })()"""


def open_address(tab, site, address):
    """Opens a page of the site at an anchor ("tshape.htm#draw")."""
    page, _, anchor = address.partition("#")
    # From another document, so that the page is loaded, not only scrolled.
    tab.open("about:blank")
    tab.open(site.url(page) + ("#" + anchor if anchor else ""))


def check_landed(tab, where, address, name, expect):
    """The page is open at the address, scrolled to the member of the name."""
    place = tab.evaluate(ANCHOR_SHOWN_JS)
    if not expect(place is not None, "%s: %s opens a page with its anchor" % (where, address)):
        return
    shown, top, pad, scroll, most, heading = place
    expect(shown == address, "%s: %s is open, not %s" % (where, address, shown))
    expect(abs(top - pad) <= 2 or scroll >= most - 1,
           "%s: %s is scrolled to its member (at %s, scrolled %s of %s)"
           % (where, address, top, scroll, most))
    # A unit page's heading names the kind after the name.
    expect(heading == name or heading.startswith(name + " "),
           "%s: %s lands on %s, not %s" % (where, address, name, heading))


# What the page itself shows of the rules of the theme: HTML5 with UTF-8,
# a language and the device's width; no font, frame or centre elements; no
# resource from elsewhere; images with their alternative texts; headings in
# order (h1 first, no level skipped going down). What the author wrote in a
# description (raw HTML lines, Intro.bdy) keeps its own elements and
# headings, and is left out.
PAGE_RULES_JS = r"""(() => {
  const problems = [];
  const own = e => !e.closest('.doc, .intro');
  if (document.compatMode !== 'CSS1Compat') problems.push('not in standards mode');
  if (document.characterSet !== 'UTF-8') problems.push('read as ' + document.characterSet);
  if (!document.documentElement.lang) problems.push('no language');
  if (!document.querySelector('meta[name=viewport]')) problems.push('no viewport');
  if (Array.from(document.querySelectorAll('font, frame, frameset, center')).some(own))
    problems.push('an old element');
  for (const e of document.querySelectorAll('link[href], script[src], img[src], iframe[src]')) {
    const url = e.getAttribute('href') || e.getAttribute('src');
    if (/^([a-z]+:)?\/\//i.test(url)) problems.push('a resource from elsewhere: ' + url);
  }
  for (const img of document.images)
    if (!img.hasAttribute('alt')) problems.push('an image without alt: ' + img.getAttribute('src'));
  let last = 0;
  for (const h of document.querySelectorAll('h1, h2, h3, h4, h5, h6')) {
    if (!own(h)) continue;
    const level = +h.tagName[1];
    if (last === 0 ? level !== 1 : level > last + 1)
      problems.push(h.tagName + ' after ' + (last ? 'H' + last : 'nothing') + ': ' +
                    h.textContent.slice(0, 40));
    last = level;
  }
  return problems; })()"""

# Every text of the page whose contrast with what is behind it is below
# 4.5:1: its colour against the first background that is not transparent
# among it and its ancestors.
CONTRAST_JS = r"""(() => {
  const rgb = c => (c.match(/[\d.]+/g) || []).map(Number);
  const lum = c => { const v = rgb(c).slice(0, 3).map(x => { x /= 255;
      return x <= 0.03928 ? x / 12.92 : Math.pow((x + 0.055) / 1.055, 2.4); });
    return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2]; };
  const back = e => { for (; e; e = e.parentElement) { const c = getComputedStyle(e).backgroundColor;
      const v = rgb(c); if (v.length === 3 || (v.length === 4 && v[3] > 0)) return c; }
    return 'rgb(255, 255, 255)'; };
  const low = [];
  let seen = 0;
  for (const e of document.querySelectorAll('body *')) {
    if (seen > 3000) break;
    if (!Array.from(e.childNodes).some(n => n.nodeType === 3 && n.textContent.trim())) continue;
    if (!e.getClientRects().length) continue;
    seen++;
    const style = getComputedStyle(e);
    const a = lum(style.color), b = lum(back(e));
    const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    if (ratio < 4.5) low.push(e.tagName.toLowerCase() + '.' + e.className + ' ' +
                              ratio.toFixed(2) + ': ' + e.textContent.trim().slice(0, 30));
  }
  return [seen, low.slice(0, 10)]; })()"""


def set_width(tab, width, height, mobile):
    tab.call("Emulation.setDeviceMetricsOverride",
             {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})


def set_scheme(tab, scheme):
    tab.call("Emulation.setEmulatedMedia",
             {"features": [{"name": "prefers-color-scheme", "value": scheme}]})


def modern_pages(site, case):
    if case["pages"] is not None:
        return case["pages"]
    return sorted(name for name in os.listdir(site.folder) if name.endswith(".htm"))


def check_modern_pages(browser, site, artefacts, readme, expect):
    """Every page chosen loads with no console error and keeps the rules,
    with its texts readable in both schemes."""
    tab = Tab(browser)
    case = MODERN_CASES[site.name]
    for page in modern_pages(site, case):
        tab.open(site.url(page))
        where = "%s %s" % (site.label(), page)
        errors = tab.script_errors() + tab.console_errors()
        expect(not errors, "%s: console errors: %s" % (where, errors))
        problems = tab.evaluate(PAGE_RULES_JS)
        expect(not problems, "%s: %s" % (where, problems))
    for page in case["wide"][:2]:
        tab.open(site.url(page))
        for scheme in ("light", "dark"):
            set_scheme(tab, scheme)
            seen, low = tab.evaluate(CONTRAST_JS)
            expect(seen > 10 and not low, "%s %s (%s): texts below 4.5:1 of %d: %s"
                   % (site.label(), page, scheme, seen, low))
        set_scheme(tab, "light")


def check_modern_search(browser, site, artefacts, readme, expect):
    """The search finds a member by a part of its name and by its qualified
    name, and opens it by the keyboard or by a click."""
    tab = Tab(browser)
    case = MODERN_CASES[site.name]
    where = site.label()
    tab.open(site.url(case["start"]))
    part, name, address = case["part"]
    found = search(tab, part)
    names = [(href, shown) for href, shown, _, _ in found]
    expect(any(href == address for href, _ in names),
           "%s: %r finds %s: %s" % (where, part, address, names))
    expect(found[0][3] == "true", "%s: the first match is selected" % where)
    kinds = [kind for href, _, kind, _ in found if href == address]
    expect(kinds and kinds[0].startswith("method of "),
           "%s: the match says it is a method and of which class: %s" % (where, kinds))
    if readme and site.name == "modern-example":
        tab.screenshot(os.path.join(artefacts, site.screenshot_name("search")),
                       os.path.join(readme, "modern-search.png"))
    # Arrow keys move through the matches and Enter opens the one chosen.
    index = [href for href, _ in names].index(address) if address in [h for h, _ in names] else 0
    for _ in range(index):
        press(tab, "ArrowDown")
    selected = tab.evaluate("document.querySelector('#SearchResults [aria-selected=true] a')"
                            ".getAttribute('href')")
    expect(selected == address, "%s: the arrow keys select %s, not %s" % (where, address, selected))
    press(tab, "Enter")
    browser.wait_event("Page.loadEventFired", tab.session)
    tab._settle()
    check_landed(tab, where + ", search", address, name, expect)

    qualified, target = case["qualified"]
    found = search(tab, qualified, "s")
    expect(found[0][0] == target, "%s: %r finds %s first, not %s" % (where, qualified, target,
                                                                     found[0][:2]))
    tab.click("#SearchResults li[aria-selected=true] a")
    if target.split("#")[0] != tab.evaluate("location.pathname.split('/').pop()"):
        browser.wait_event("Page.loadEventFired", tab.session)
    tab._settle()
    check_landed(tab, where + ", qualified search", target, qualified.split(".")[-1], expect)
    expect(not tab.script_errors() + tab.console_errors(),
           "%s: no console error while searching" % where)


def check_modern_anchors(browser, site, artefacts, readme, expect):
    """Classic page names and anchors land on their members."""
    tab = Tab(browser)
    for address, name in MODERN_CASES[site.name]["anchors"]:
        open_address(tab, site, address)
        check_landed(tab, site.label(), address, name, expect)
    expect(not tab.script_errors() + tab.console_errors(),
           "%s: no console error on following anchors" % site.label())


BACKGROUND_JS = "getComputedStyle(document.body).backgroundColor"


def check_modern_schemes(browser, site, artefacts, readme, expect):
    """The dark scheme of the system changes the colours, and so does the
    switch, which the next page keeps."""
    tab = Tab(browser)
    where = site.label()
    page = MODERN_CASES[site.name]["wide"][1]
    tab.open(site.url(page))
    light = tab.evaluate(BACKGROUND_JS)
    code_light = tab.evaluate("getComputedStyle(document.querySelector('pre .k')).color")
    set_scheme(tab, "dark")
    dark = tab.evaluate(BACKGROUND_JS)
    code_dark = tab.evaluate("getComputedStyle(document.querySelector('pre .k')).color")
    expect(light != dark and code_light != code_dark,
           "%s: the dark scheme changes the colours (%s to %s, keywords %s to %s)"
           % (where, light, dark, code_light, code_dark))
    if readme and site.name == "modern-example":
        tab.screenshot(os.path.join(artefacts, site.screenshot_name("dark")),
                       os.path.join(readme, "modern-dark.png"))
    # The switch, from the keyboard: light again, kept on the next page.
    tab.evaluate("document.getElementById('SchemeSwitch').focus()")
    press(tab, "Enter")
    expect(tab.evaluate(BACKGROUND_JS) == light, "%s: the switch shows the light colours" % where)
    tab.open(site.url(MODERN_CASES[site.name]["wide"][2]))
    expect(tab.evaluate(BACKGROUND_JS) == light and
           tab.evaluate("localStorage.getItem('scrivane-scheme')") == "light",
           "%s: the next page keeps the chosen colours" % where)
    tab.evaluate("localStorage.removeItem('scrivane-scheme')")
    set_scheme(tab, "light")
    expect(not tab.script_errors() + tab.console_errors(),
           "%s: no console error on switching colours" % where)


SIDEWAYS_JS = "[document.documentElement.scrollWidth, document.body.scrollWidth, innerWidth]"
LAYOUT_JS = """(() => { const s = document.getElementById('Sidebar'),
    m = document.getElementById('Content');
  const a = s.getBoundingClientRect(), b = m.getBoundingClientRect();
  return [getComputedStyle(s).display, a.left, a.right, a.width, b.left, b.width]; })()"""


def check_modern_widths(browser, site, artefacts, readme, expect):
    """At 390 px the pages do not scroll sideways and the sidebar folds away
    behind the bar's button; at 1280 px it stands beside the content."""
    tab = Tab(browser)
    where = site.label()
    case = MODERN_CASES[site.name]
    set_width(tab, 390, 844, True)
    for page in case["wide"]:
        tab.open(site.url(page))
        document, body, inner = tab.evaluate(SIDEWAYS_JS)
        expect(document <= inner and body <= inner,
               "%s %s at 390 px: %s px wide, the screen %s" % (where, page, max(document, body),
                                                              inner))
    page = case["wide"][1]
    tab.open(site.url(page))
    expect(tab.evaluate(LAYOUT_JS)[0] == "none", "%s %s at 390 px: the sidebar is folded away"
           % (where, page))
    if readme and site.name == "modern-example":
        tab.screenshot(os.path.join(artefacts, site.screenshot_name("phone")),
                       os.path.join(readme, "modern-phone.png"))
    tab.evaluate("document.getElementById('SidebarSwitch').focus()")
    press(tab, "Enter")
    shown = tab.evaluate(LAYOUT_JS)
    expect(shown[0] != "none" and shown[3] > 100 and
           tab.evaluate("document.getElementById('SidebarSwitch').getAttribute('aria-expanded')")
           == "true", "%s %s at 390 px: the button opens the sidebar: %s" % (where, page, shown))
    press(tab, "Escape")
    expect(tab.evaluate(LAYOUT_JS)[0] == "none", "%s: Escape folds the sidebar again" % where)

    set_width(tab, 1280, 900, False)
    tab.open(site.url(page))
    display, side_left, side_right, side_width, main_left, main_width = tab.evaluate(LAYOUT_JS)
    expect(display != "none" and side_width > 150 and main_width > 600 and
           side_right <= main_left + 1,
           "%s %s at 1280 px: the sidebar (%s to %s) beside the content (from %s, %s wide)"
           % (where, page, side_left, side_right, main_left, main_width))
    if readme and site.name == "modern-example":
        tab.screenshot(os.path.join(artefacts, site.screenshot_name("class")),
                       os.path.join(readme, "modern-class-page.png"))
    expect(not tab.script_errors() + tab.console_errors(),
           "%s: no console error at either width" % where)


# The branch of the class tree that starts closed and has subclasses: its
# summary's place and whether it is open.
CLOSED_BRANCH_JS = """(() => {
  const d = Array.from(document.querySelectorAll('#ClassTree details')).find(d => !d.open &&
      d.closest('details:not([open]) details') === null && d.parentElement.closest('details'));
  if (!d) return null;
  d.id = d.id || 'TestBranch';
  d.scrollIntoView({block: 'center'});
  const r = d.querySelector('summary').getBoundingClientRect();
  return [d.id, r.left, r.top + r.height / 2]; })()"""
BRANCH_JS = """(() => { const d = document.getElementById(%s);
  const line = d.querySelector('summary').getBoundingClientRect().height;
  return [d.open, d.getBoundingClientRect().height > 1.5 * line]; })()"""


def check_modern_tree(browser, site, artefacts, readme, expect):
    """The class tree folds by a click on a branch's marker and from the
    keyboard, with the script and without; the buttons open and close every
    branch; the views of the units and classes switch without the script."""
    tab = Tab(browser)
    where = site.label()
    # The index page as a browser without scripts shows it: a copy without
    # its script element (a page whose scripts are switched off would not
    # answer the test's own questions either).
    with open(os.path.join(site.folder, "index.htm"), encoding="utf-8") as f:
        text = f.read()
    with open(os.path.join(site.folder, "test-noscript.htm"), "w", encoding="utf-8") as f:
        f.write(text.replace('<script src="scrivane.js"></script>', ""))
    for scripts in (True, False):
        tab.open(site.url("index.htm" if scripts else "test-noscript.htm"))
        how = where + (" with the script" if scripts else " without the script")
        branch = tab.evaluate(CLOSED_BRANCH_JS)
        if not expect(branch is not None, "%s: the tree has a closed branch" % how):
            continue
        ident, x, y = branch
        steps = []
        for _ in range(2):
            for kind in ("mousePressed", "mouseReleased"):
                tab.call("Input.dispatchMouseEvent", {"type": kind, "x": x + 6, "y": y,
                                                      "button": "left", "clickCount": 1})
            steps.append(tab.evaluate(BRANCH_JS % json.dumps(ident)))
        expect(steps == [[True, True], [False, False]],
               "%s: a click on the marker opens the branch, another closes it: %s" % (how, steps))
        tab.evaluate("document.querySelector('#%s > summary').focus()" % ident)
        press(tab, "Enter")
        expect(tab.evaluate(BRANCH_JS % json.dumps(ident)) == [True, True],
               "%s: Enter on the branch opens it" % how)
        # The view of the classes by name, from the keyboard.
        tab.evaluate("document.getElementById('ClassView1').focus()")
        press(tab, "ArrowRight")
        views = tab.evaluate("""[getComputedStyle(document.getElementById('ClassTree')).display,
            getComputedStyle(document.getElementById('ClassList')).display]""")
        expect(views[0] == "none" and views[1] != "none",
               "%s: the arrow key shows the classes by name: %s" % (how, views))
        if scripts:
            tab.evaluate("document.getElementById('ClassView1').click()")
            counts = []
            for button in ("open", "close"):
                tab.click("button[data-tree=%s]" % button)
                counts.append(tab.evaluate(
                    "Array.from(document.querySelectorAll('#ClassTree details')).filter(d => d.open)"
                    ".length"))
            total = tab.evaluate("document.querySelectorAll('#ClassTree details').length")
            expect(counts == [total, 0], "%s: expand all opens the %d branches, collapse all "
                   "closes them: %s" % (how, total, counts))
            if readme and site.name == "modern-example":
                tab.click("button[data-tree=open]")
                tab.evaluate("scrollTo(0, 0)")
                tab.screenshot(os.path.join(artefacts, site.screenshot_name("index")),
                               os.path.join(readme, "modern-index.png"))
            # The view chosen comes back on the next visit.
            tab.evaluate("document.getElementById('UnitView2').click()")
            tab.reload()
            expect(tab.evaluate("document.getElementById('UnitView2').checked"),
                   "%s: the order of the units chosen comes back" % how)
            tab.evaluate("document.getElementById('UnitView1').click()")
    os.remove(os.path.join(site.folder, "test-noscript.htm"))
    expect(not tab.script_errors() + tab.console_errors(),
           "%s: no console error on folding the tree" % where)


MODERN_CHECKS = [check_modern_pages, check_modern_search, check_modern_anchors,
                 check_modern_schemes, check_modern_widths, check_modern_tree]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scrivane", required=True, help="the built program")
    parser.add_argument("--examples", required=True, help="the example library")
    parser.add_argument("--artefacts", required=True, help="folder for sites and screenshots")
    parser.add_argument("--readme-images", help="folder for the README's screenshots")
    parser.add_argument("--only", action="append", default=[],
                        help="the site to check (example, webdings, zoo-images, zoo-webdings,"
                             " modern-example, modern-lcl; repeatable; default: all), so that"
                             " CTest runs them side by side")
    args = parser.parse_args()

    chromium = find_chromium()
    if not chromium:
        if os.environ.get("SCRIVANE_BROWSER_REQUIRED") == "1":
            print("FAIL: no Chromium found (set CHROMIUM or install chromium)")
            return 1
        print("SKIP: no Chromium found")
        return SKIP

    os.makedirs(args.artefacts, exist_ok=True)
    if args.readme_images:
        os.makedirs(args.readme_images, exist_ok=True)
    # name: (library, its [Settings] lines or None for its own Scrivane.ini,
    # whether the pages use images)
    libraries = {
        "example": (args.examples, None, True),
        "webdings": (args.examples, ["Title=GeoKit Help", "UseWebdings=1"], False),
        "zoo-images": (ZOO, ["Title=Zoo Help", "UseWebdings=0"], True),
        "zoo-webdings": (ZOO, ["Title=Zoo Help", "UseWebdings=1"], False),
        "modern-example": (args.examples, ["Title=GeoKit Help", "UseWebdings=0",
                                           "Theme=Modern"], False),
        "modern-lcl": (LCL_SOURCES, ["Title=LCL Help", "Subfolders=1", "Theme=Modern"], False),
    }
    unknown = [name for name in args.only if name not in libraries]
    if unknown:
        print("FAIL: no site named " + ", ".join(unknown))
        return 1
    if args.only:
        libraries = {name: value for name, value in libraries.items() if name in args.only}
    for name, (library, settings, images) in list(libraries.items()):
        site = os.path.join(args.artefacts, "site-" + name)
        if library != LCL_SOURCES:
            generate(args.scrivane, library, site, settings, args.artefacts)
        elif prepare_lcl(site):
            run_in_place(args.scrivane, site, settings, args.artefacts)
        elif os.environ.get("SCRIVANE_BROWSER_REQUIRED") == "1":
            print("FAIL: the LCL sources are not installed in " + LCL_SOURCES)
            return 1
        else:
            print("SKIP: %s: the LCL sources are not installed in %s" % (name, LCL_SOURCES))
            del libraries[name]
    if not libraries:
        return SKIP

    expect = Expectations()
    profile = tempfile.mkdtemp(prefix="scrivane-chromium-")
    server = LocalServer(args.artefacts)
    browser = Browser(chromium, profile, os.path.join(args.artefacts, "chromium.log"))
    def run(check, what, *check_args):
        # A step that cannot go on (a page that does not load, a control
        # that is not there) fails its check; the others still run.
        try:
            check(browser, *check_args, expect)
        except Failure as failure:
            expect(False, "%s: %s" % (what, failure))

    try:
        run(check_error_trap, "error trap")
        for base in (None, server.base):
            for name, (library, settings, images) in libraries.items():
                site = Site(name, os.path.join(args.artefacts, "site-" + name), images, base)
                readme = args.readme_images if base is None and name in (
                    "example", "zoo-images", "modern-example") else None
                if name.startswith("modern-"):
                    checks = MODERN_CHECKS
                elif library == ZOO:
                    checks = [check_deep_tree, check_deep_links]
                else:
                    checks = [check_example_site]
                for check in checks:
                    run(check, site.label(), site, args.artefacts, readme)
    finally:
        browser.close()
        server.stop()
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
