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
Screenshots stay in the artefact folder; --readme-images DIR also writes the
README's pictures (index-page.png, class-page.png, class-tree.png) to DIR.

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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scrivane", required=True, help="the built program")
    parser.add_argument("--examples", required=True, help="the example library")
    parser.add_argument("--artefacts", required=True, help="folder for sites and screenshots")
    parser.add_argument("--readme-images", help="folder for the README's screenshots")
    parser.add_argument("--only", action="append", default=[],
                        help="the site to check (example, webdings, zoo-images, zoo-webdings;"
                             " repeatable; default: all), so that CTest runs them side by side")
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
    }
    unknown = [name for name in args.only if name not in libraries]
    if unknown:
        print("FAIL: no site named " + ", ".join(unknown))
        return 1
    if args.only:
        libraries = {name: value for name, value in libraries.items() if name in args.only}
    for name, (library, settings, images) in libraries.items():
        generate(args.scrivane, library, os.path.join(args.artefacts, "site-" + name),
                 settings, args.artefacts)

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
                    "example", "zoo-images") else None
                checks = [check_deep_tree, check_deep_links] if library == ZOO else [
                    check_example_site]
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
