/* The script of every page of the modern theme: the colour scheme switch
   (kept in localStorage), the sidebar button of narrow screens, the index
   page's tree buttons and views, and the search box. The search index is
   the script scrivane-search.js, loaded when the box is first used, so
   that it works from file:// as from a server; it hands its data to
   scrivaneSearchIndex(). The pages work without this script, except for
   the search. It uses the standard DOM only. */
(function () {
  "use strict";

  var root = document.documentElement;
  var SCHEME_KEY = "scrivane-scheme";
  root.className += (root.className ? " " : "") + "js";

  function stored(key) {
    try {
      return localStorage.getItem(key);
    } catch (e) {
      return null;
    }
  }

  function store(key, value) {
    try {
      localStorage.setItem(key, value);
    } catch (e) {
      /* Storage refused: the choice lasts for this page only. */
    }
  }

  // The scheme is set before the page is drawn, so that it never flashes.
  var chosen = stored(SCHEME_KEY);
  if (chosen === "dark" || chosen === "light") root.setAttribute("data-scheme", chosen);

  function darkShown() {
    var scheme = root.getAttribute("data-scheme");
    if (scheme) return scheme === "dark";
    return !!(window.matchMedia && window.matchMedia("(prefers-color-scheme: dark)").matches);
  }

  function setUpScheme() {
    var button = document.getElementById("SchemeSwitch");
    if (!button) return;
    function show() {
      var dark = darkShown();
      button.textContent = dark ? "Light" : "Dark";
      button.setAttribute("aria-pressed", dark ? "true" : "false");
      button.title = dark ? "Show light colours" : "Show dark colours";
    }
    button.hidden = false;
    show();
    button.addEventListener("click", function () {
      var next = darkShown() ? "light" : "dark";
      root.setAttribute("data-scheme", next);
      store(SCHEME_KEY, next);
      show();
    });
    if (window.matchMedia) {
      var query = window.matchMedia("(prefers-color-scheme: dark)");
      if (query.addEventListener) query.addEventListener("change", show);
    }
  }

  function setUpSidebar() {
    var button = document.getElementById("SidebarSwitch");
    var sidebar = document.getElementById("Sidebar");
    if (!button || !sidebar) return;
    button.hidden = false;
    function toggle(open) {
      sidebar.classList.toggle("open", open);
      button.setAttribute("aria-expanded", open ? "true" : "false");
    }
    button.addEventListener("click", function () {
      var open = !sidebar.classList.contains("open");
      toggle(open);
      if (open) {
        var first = sidebar.querySelector("a");
        if (first) first.focus();
      }
    });
    sidebar.addEventListener("click", function (event) {
      if (event.target.closest("a")) toggle(false);
    });
    document.addEventListener("keydown", function (event) {
      if (event.key === "Escape" && sidebar.classList.contains("open")) {
        toggle(false);
        button.focus();
      }
    });
  }

  // The index page: the buttons that open and close every branch of the
  // class tree, and the views chosen, which come back on the next visit.
  function setUpIndex() {
    var tree = document.getElementById("ClassTree");
    if (tree) {
      var tools = tree.querySelector(".tools");
      if (tools) tools.hidden = false;
      tree.addEventListener("click", function (event) {
        var button = event.target.closest("button[data-tree]");
        if (!button) return;
        var open = button.getAttribute("data-tree") === "open";
        var all = tree.querySelectorAll("details");
        for (var i = 0; i < all.length; i++) all[i].open = open;
      });
    }
    var radios = document.querySelectorAll(".switch input[type=radio]");
    for (var i = 0; i < radios.length; i++) {
      var radio = radios[i];
      var key = "scrivane-view " + radio.name + " " + location.pathname;
      if (stored(key) === radio.value) radio.checked = true;
      radio.addEventListener("change", function (event) {
        var r = event.target;
        store("scrivane-view " + r.name + " " + location.pathname, r.value);
      });
    }
  }

  /* The search. */
  var KINDS = {
    u: "unit", w: "unit", c: "class", o: "object", i: "interface", x: "helper",
    s: "record", r: "record", t: "type", k: "constant", q: "resource string",
    f: "routine", v: "variable", p: "property", h: "thread variable",
    m: "method", y: "property", e: "event", d: "field"
  };
  // Units first, then classes, types, routines, the other declarations and
  // the members.
  var RANK = {
    u: 0, w: 0, c: 1, o: 1, i: 1, x: 1, s: 1, r: 2, t: 2, f: 3,
    k: 4, q: 4, v: 4, p: 4, h: 4, m: 5, y: 5, e: 5, d: 5
  };
  var MAX_SHOWN = 15;
  var index = null;
  var loading = false;
  var waiting = [];

  // Reads the index the search script hands over (see the writer of
  // scrivane-search.js for its form).
  window.scrivaneSearchIndex = function (nameText, entryText) {
    var parts = nameText.split("\n");
    var names = new Array(parts.length);
    var lower = new Array(parts.length);
    var before = "";
    for (var i = 0; i < parts.length; i++) {
      var part = parts[i];
      var name = before.slice(0, part.charCodeAt(0) - 48) + part.slice(1);
      names[i] = name;
      lower[i] = name.toLowerCase();
      before = name;
    }
    var kind = [], nameOf = [], parent = [], address = [];
    var byName = new Array(names.length);
    var lastUnit = -1, lastOuter = -1;
    var n = entryText.length, at = 0;
    while (at < n) {
      var k = entryText.charAt(at++);
      var number = 0;
      while (at < n) {
        var c = entryText.charCodeAt(at);
        var digit = c >= 48 && c <= 57 ? c - 48 : c >= 65 && c <= 86 ? c - 55 : -1;
        if (digit < 0) break;
        number = number * 32 + digit;
        at++;
      }
      var own = null;
      if (entryText.charAt(at) === "~") {
        var end = entryText.indexOf("~", at + 1);
        own = entryText.slice(at + 1, end);
        at = end + 1;
      }
      var id = kind.length;
      var depth = k === "u" || k === "w" ? 0 : "myed".indexOf(k) >= 0 ? 2 : 1;
      kind.push(k);
      nameOf.push(number);
      address.push(own);
      parent.push(depth === 0 ? -1 : depth === 1 ? lastUnit : lastOuter);
      if (depth === 0) lastUnit = id;
      if (depth === 1) lastOuter = id;
      (byName[number] || (byName[number] = [])).push(id);
    }
    index = {
      names: names, lower: lower, kind: kind, nameOf: nameOf, parent: parent,
      address: address, byName: byName, qualified: null
    };
    var then = waiting;
    waiting = [];
    for (var j = 0; j < then.length; j++) then[j]();
  };

  function loadIndex(then) {
    if (index) {
      then();
      return;
    }
    waiting.push(then);
    if (loading) return;
    loading = true;
    var script = document.createElement("script");
    script.src = "scrivane-search.js";
    script.onerror = function () {
      loading = false;
      var box = document.getElementById("SearchResults");
      if (box) {
        box.innerHTML = '<li class="none">The search index scrivane-search.js is missing.</li>';
        box.hidden = false;
      }
    };
    document.head.appendChild(script);
  }

  function nameText(e) {
    return index.names[index.nameOf[e]];
  }

  function isPageKind(k) {
    return "uwcoixs".indexOf(k) >= 0;
  }

  // The page of a unit or class entry; null for any other.
  function pageOf(e) {
    var k = index.kind[e];
    if (!isPageKind(k)) return null;
    if (index.address[e]) return index.address[e];
    var lower = nameText(e).toLowerCase();
    return lower + (k === "u" ? "_pas.htm" : k === "w" ? "_pp.htm" : ".htm");
  }

  function addressOf(e) {
    var page = pageOf(e);
    if (page) return page;
    var p = index.parent[e];
    if (p < 0) return "index.htm";
    var outer = pageOf(p);
    if (!outer) return addressOf(p);
    return outer + "#" + (index.address[e] || nameText(e).toLowerCase());
  }

  function unitOf(e) {
    while (index.parent[e] >= 0) e = index.parent[e];
    return e;
  }

  function qualifiedName(e) {
    var p = index.parent[e];
    return p >= 0 ? qualifiedName(p) + "." + nameText(e) : nameText(e);
  }

  function qualifiedLower() {
    if (!index.qualified) {
      var all = new Array(index.kind.length);
      for (var e = 0; e < all.length; e++) {
        var p = index.parent[e];
        all[e] = (p >= 0 ? all[p] + "." : "") + index.lower[index.nameOf[e]];
      }
      index.qualified = all;
    }
    return index.qualified;
  }

  function isUpper(c) {
    return c >= "A" && c <= "Z";
  }

  // How well a name matches the query: 0 exactly, 1 at its start, 2 at the
  // start of a word inside it (after "_" or ".", or a capital after a small
  // letter), 3 anywhere; -1 not at all.
  function nameScore(name, lower, q) {
    if (lower === q) return 0;
    var at = lower.indexOf(q);
    if (at < 0) return -1;
    if (at === 0) return 1;
    var before = name.charAt(at - 1);
    if (before === "_" || before === ".") return 2;
    if (isUpper(name.charAt(at)) && !isUpper(before)) return 2;
    return 3;
  }

  // How well the qualified name of an entry (Unit.Class.Member in lower
  // case) matches a query with dots: 0 when the query is its end from the
  // start of a part, 1 when the query ends inside its last part, 2 when
  // each part of the query begins the matching part of the name; -1 not.
  function qualifiedScore(q, qualified, parts, tail) {
    var at = qualified.indexOf(q);
    while (at >= 0) {
      if (at === 0 || qualified.charAt(at - 1) === ".") {
        var end = at + q.length;
        if (end === qualified.length) return 0;
        // The query ends inside the last part; "TShape." ends before it,
        // which lists what TShape holds.
        if (qualified.indexOf(".", end) < 0) return 1;
      }
      at = qualified.indexOf(q, at + 1);
    }
    if (tail === "") return -1;
    var names = qualified.split(".");
    if (names.length < parts.length) return -1;
    for (var i = 1; i <= parts.length; i++)
      if (names[names.length - i].indexOf(parts[parts.length - i]) !== 0) return -1;
    return 2;
  }

  // The best matches of the query, at most `limit`, best first: by score,
  // then kind, then the shorter name, then by name.
  function find(query, limit) {
    var q = query.replace(/^\s+|\s+$/g, "").toLowerCase();
    if (!index || q === "") return [];
    var buckets = [];
    function add(score, e) {
      var key = score * 6 + RANK[index.kind[e]];
      (buckets[key] || (buckets[key] = [])).push(e);
    }
    var names = index.names, lower = index.lower, byName = index.byName;
    if (q.indexOf(".") < 0) {
      for (var i = 0; i < lower.length; i++) {
        var score = nameScore(names[i], lower[i], q);
        if (score < 0 || !byName[i]) continue;
        for (var j = 0; j < byName[i].length; j++) add(score, byName[i][j]);
      }
    } else {
      var parts = q.split(".");
      var tail = parts[parts.length - 1];
      var qualified = qualifiedLower();
      for (var n = 0; n < lower.length; n++) {
        // Every match names the query's last part in its last name.
        if ((tail !== "" && lower[n].indexOf(tail) < 0) || !byName[n]) continue;
        var entries = byName[n];
        for (var m = 0; m < entries.length; m++) {
          var s = qualifiedScore(q, qualified[entries[m]], parts, tail);
          if (s >= 0) add(s, entries[m]);
        }
      }
    }
    var result = [];
    var seen = {};
    for (var b = 0; b < buckets.length && result.length < limit; b++) {
      var bucket = buckets[b];
      if (!bucket) continue;
      var chosen = shortestFirst(bucket, limit - result.length);
      for (var c = 0; c < chosen.length && result.length < limit; c++) {
        if (seen[chosen[c]]) continue;
        seen[chosen[c]] = true;
        result.push(chosen[c]);
      }
    }
    return result;
  }

  // The `count` entries of the list with the shortest names, ordered by
  // length and then by name, without sorting the whole list.
  function shortestFirst(list, count) {
    var byLength = [];
    for (var i = 0; i < list.length; i++) {
      var length = nameText(list[i]).length;
      (byLength[length] || (byLength[length] = [])).push(list[i]);
    }
    var out = [];
    for (var l = 0; l < byLength.length && out.length < count; l++) {
      var group = byLength[l];
      if (!group) continue;
      group.sort(function (a, b) {
        var x = nameText(a), y = nameText(b);
        return x < y ? -1 : x > y ? 1 : a - b;
      });
      for (var g = 0; g < group.length && out.length < count; g++) out.push(group[g]);
    }
    return out;
  }

  function escaped(text) {
    return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;");
  }

  function describe(e) {
    var k = index.kind[e];
    var unit = unitOf(e);
    var unitName = nameText(unit) + (index.kind[unit] === "w" ? ".pp" : ".pas");
    if (unit === e) return "unit";
    var p = index.parent[e];
    var where = KINDS[k];
    if (p !== unit) where += " of " + nameText(p);
    return where + " in " + unitName;
  }

  function setUpSearch() {
    var box = document.getElementById("Search");
    var list = document.getElementById("SearchResults");
    if (!box || !list) return;
    var shown = [];
    var active = -1;

    function select(i) {
      var items = list.querySelectorAll("li[role=option]");
      if (active >= 0 && items[active]) items[active].setAttribute("aria-selected", "false");
      active = i;
      if (active >= 0 && items[active]) {
        items[active].setAttribute("aria-selected", "true");
        box.setAttribute("aria-activedescendant", items[active].id);
        items[active].scrollIntoView({ block: "nearest" });
      } else {
        box.removeAttribute("aria-activedescendant");
      }
    }

    function close() {
      list.hidden = true;
      box.setAttribute("aria-expanded", "false");
      select(-1);
    }

    function update() {
      var query = box.value;
      if (query.replace(/\s+/g, "") === "") {
        shown = [];
        list.innerHTML = "";
        close();
        return;
      }
      loadIndex(function () {
        if (box.value !== query) return;
        shown = find(query, MAX_SHOWN);
        var html = "";
        for (var i = 0; i < shown.length; i++) {
          var e = shown[i];
          var label = index.parent[e] >= 0 && index.parent[index.parent[e]] >= 0
              ? nameText(index.parent[e]) + "." + nameText(e) : nameText(e);
          html += '<li role="option" id="SearchMatch' + i + '" aria-selected="false">' +
              '<a tabindex="-1" href="' + escaped(addressOf(e)) + '" title="' +
              escaped(qualifiedName(e)) + '"><span class="r-name">' + escaped(label) +
              '</span> <span class="r-where">' + escaped(describe(e)) + "</span></a></li>";
        }
        if (!shown.length) html = '<li class="none">No match</li>';
        list.innerHTML = html;
        list.hidden = false;
        box.setAttribute("aria-expanded", "true");
        active = -1;
        select(shown.length ? 0 : -1);
      });
    }

    function open(i) {
      if (i < 0 || i >= shown.length) return;
      var address = addressOf(shown[i]);
      close();
      window.location.href = address;
    }

    box.addEventListener("focus", function () {
      loadIndex(function () {});
    });
    box.addEventListener("input", update);
    box.addEventListener("keydown", function (event) {
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        if (list.hidden) update();
        if (shown.length) {
          var step = event.key === "ArrowDown" ? 1 : shown.length - 1;
          select(active < 0 ? 0 : (active + step) % shown.length);
        }
        event.preventDefault();
      } else if (event.key === "Enter") {
        if (shown.length) open(active < 0 ? 0 : active);
        event.preventDefault();
      } else if (event.key === "Escape") {
        if (!list.hidden) close();
        else box.value = "";
        event.preventDefault();
      }
    });
    list.addEventListener("mousemove", function (event) {
      var item = event.target.closest("li[role=option]");
      if (!item) return;
      var items = Array.prototype.indexOf.call(list.querySelectorAll("li[role=option]"), item);
      if (items !== active) select(items);
    });
    list.addEventListener("click", function () {
      close();
    });
    document.addEventListener("click", function (event) {
      if (!event.target.closest(".search")) close();
    });
    // "/" or "s" from anywhere but a field puts the cursor in the box.
    document.addEventListener("keydown", function (event) {
      if (event.defaultPrevented || event.ctrlKey || event.metaKey || event.altKey) return;
      if (event.key !== "/" && event.key !== "s") return;
      var target = event.target;
      if (target && (target.isContentEditable ||
                     /^(INPUT|TEXTAREA|SELECT)$/.test(target.tagName))) return;
      event.preventDefault();
      box.focus();
      box.select();
    });
  }

  // What the search offers to scripts that measure it.
  window.scrivaneSearch = {
    load: loadIndex,
    find: function (query, limit) {
      return find(query, limit || MAX_SHOWN).map(function (e) {
        return { name: qualifiedName(e), kind: KINDS[index.kind[e]], address: addressOf(e) };
      });
    }
  };

  function start() {
    setUpScheme();
    setUpSidebar();
    setUpIndex();
    setUpSearch();
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", start);
  else start();
})();
