// The frame every page of the modern theme shares: an HTML5 document in
// UTF-8 with one style sheet and one script for the whole site, a bar with
// the home link, the search box and the colour switch, an optional sidebar
// beside the content, and a footer; and the texts the pages are made of:
// UTF-8, attribute values, addresses without frame targets, unique ids.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "output/page_sink.h"
#include "support/settings.h"
#include "support/text.h"
#include "support/text_list.h"

namespace scrivane {

// The files every modern page names, written beside them.
inline constexpr const char* kModernStyleSheet = "scrivane.css";
inline constexpr const char* kModernScript = "scrivane.js";
inline constexpr const char* kModernSearchIndex = "scrivane-search.js";

// The text in UTF-8: valid UTF-8 stays as it is, and every other byte above
// 127 (sources written in an 8-bit code page) is read as Windows-1252.
std::string ToUtf8(std::string_view text);

// An address the link resolvers give (output/classic/links.h) as a modern
// page names it: the page and anchor without the frame target that may
// follow them, in double quotes.
std::string QuotedHref(const std::string& target);

// The ids of one page: an id is given once; a name met again gets none.
struct PageIds {
  std::unordered_set<std::string> taken;
  // True when the id was free (it is taken now).
  bool Take(const std::string& id) { return taken.insert(id).second; }
  // ` id="x"` for a free id, or nothing.
  std::string Attribute(const std::string& id) {
    return !id.empty() && Take(id) ? " id=\"" + id + "\"" : std::string();
  }
};

// What opens a page: its title (plain text), and the sidebar's lines with
// the name assistive technology reads for it (no sidebar when empty).
struct PageOpening {
  std::string title;
  std::string sidebar_label;
  TTextList sidebar;
};

// The lines from the doctype to the opening of the content.
void OpenModernPage(const Settings& settings, TTextList& out, const PageOpening& opening);
// The lines from the end of the content to the end of the document, with
// the footer's line (HTML; none when empty).
void CloseModernPage(TTextList& out, const std::string& footer = std::string());
// Saves the page (each line in UTF-8) into the sink; none saves nothing.
void SaveModernPage(PageSink* sink, const std::string& name, TTextList& page);

}  // namespace scrivane
