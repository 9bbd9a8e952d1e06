// The generation run: reads the description files (when the library's own
// comments are read) and every listed unit into a library, freezes it,
// writes the unit pages, the class pages and the index page of the theme the
// settings choose (and the files its pages share: the classic images shown
// without the symbol fonts, the modern style sheet, script and search
// index) into a page sink. Units
// are read, and their pages rendered, on several threads; what they give
// joins the library and the site in file-list and unit order on the calling
// thread, which alone talks to the observer. The pages are the same bytes
// for every thread count.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/assembly.h"
#include "model/coverage.h"
#include "output/page_sink.h"
#include "support/file_list.h"
#include "support/run_observer.h"
#include "support/settings.h"
#include "support/source_reader.h"

namespace scrivane {

// The pages one unit's set wrote (its sample pages included), under the
// key of what they were made of (generator/page_set_keys.h).
struct TPageSet {
  std::string Key;
  std::vector<std::string> Pages;
};
// What the last run wrote: the pages of each set by its key. A set of the
// same key whose pages are all still in the result folder is kept as it
// is, not rendered again.
using LastPageSets = std::unordered_map<std::string, std::vector<std::string>>;

struct RunResult {
  enum class Outcome { kDone, kCancelled, kFailed };
  Outcome outcome = Outcome::kDone;
  // kFailed: the file that could not be written, with the reason.
  std::string Failure;
  // What reading saw, for the configuration to record after a done run.
  TReadRecord Reads;
  // How much of the frozen library is described; none when the run
  // stopped before the library was frozen.
  std::optional<TCoverage> Coverage;
  // A done run over every page: the page set of each unit, by unit (in the
  // library's order), and how many of them were kept as the last run wrote
  // them.
  std::vector<TPageSet> PageSets;
  int KeptSets = 0;
  // The library the run read, for the caller to keep or let go: a program
  // about to end need not free it item by item (the system takes the
  // memory back at once).
  std::unique_ptr<Library> Read;
};

// The run over `files` (relative to settings.SourcePath), read through
// `reader`, written into `sink`, on `threads` threads (1: every step on the
// calling thread, one after the other). A check point where the observer
// says stop cancels the run; a file that cannot be written ends it like a
// cancel, as a failure. With `last` (and a sink that keeps pages, the result
// folder) the sets the last run wrote with the same keys are kept.
RunResult RunGeneration(const Settings& settings, const TFileList& files,
                        const SourceReader& reader, PageSink& sink, RunObserver& observer,
                        int threads, const LastPageSets* last = nullptr);

}  // namespace scrivane
