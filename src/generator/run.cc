// The generation run. It looks at the observer's check points and stops
// right after one that says stop. On one thread the check points fall
// between the steps (each unit read, each unit page and class page set); on
// several, the calling thread waits for the workers at most kWaitMs at a
// time and joins what they gave in order, so the window stays responsive
// whatever a unit costs.
#include "generator/run.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "generator/page_set_keys.h"
#include "model/library.h"
#include "output/classic/context.h"
#include "output/classic/page_images.h"
#include "output/classic/pages.h"
#include "output/classic/unit_page_set.h"
#include "output/modern/pages.h"
#include "support/ordered_results.h"
#include "support/task_group.h"
#include "support/text.h"

namespace scrivane {

namespace {

constexpr int kWaitMs = 50;

// How many units' pages may wait, rendered, for their turn to be joined:
// enough to keep every worker busy behind a slow unit, few enough that the
// buffered pages stay a small part of the site.
int PageWindow(int threads) {
  return 4 * threads;
}

// What a theme writes: its unit and class pages, its index page, and the
// files its pages share, which go beside them before the run counts as
// done.
struct ThemeWriters {
  UnitPageWriters unit_pages;
  void (*index_page)(const Settings&, const Library&, PageSink&, RunObserver&);
  void (*shared_files)(const Settings&, const Library&, PageSink&);
};

ThemeWriters WritersOf(PageTheme theme) {
  switch (theme) {
    case PageTheme::kModern:
      return {{WriteModernUnitPage, WriteModernClassPage},
              WriteModernIndexPage,
              [](const Settings&, const Library& library, PageSink& sink) {
                WriteModernFiles(library, sink);
              }};
    case PageTheme::kClassic:
      break;
  }
  // Without the Webdings glyphs the classic pages show images.
  return {{WriteUnitPage, WriteClassPages},
          WriteIndexPage,
          [](const Settings& settings, const Library&, PageSink& sink) {
            if (!settings.UseWebdings) WritePageImages(sink);
          }};
}

// What one run works with.
struct Run {
  Run(const Settings& settings, const TFileList& files, const SourceReader& reader, PageSink& sink,
      RunObserver& observer, int threads)
      : settings(settings),
        files(files),
        reader(reader),
        sink(sink),
        observer(observer),
        threads(threads < 1 ? 1 : threads),
        writers(WritersOf(settings.Theme)) {}

  const Settings& settings;
  const TFileList& files;
  const SourceReader& reader;
  PageSink& sink;
  RunObserver& observer;
  int threads;
  ThemeWriters writers;
  int position = 0;  // of the progress
  Library library;
  TReadRecord record;
  std::optional<TCoverage> coverage;
  // The sets the last run wrote, and the key and pages of each unit's set.
  const LastPageSets* last = nullptr;
  std::vector<TPageSet> sets;
  std::atomic<int> kept_sets{0};

  // The pages of the last run that the unit's set may keep: its key was the
  // last run's, and each of its pages is still there; none otherwise.
  const std::vector<std::string>* Kept(int i) const {
    if (last == nullptr || settings.IndexOnly || !sink.KeepsPages()) return nullptr;
    auto found = last->find(sets[static_cast<size_t>(i)].Key);
    if (found == last->end()) return nullptr;
    for (const std::string& page : found->second)
      if (!sink.HasFile(page)) return nullptr;
    return &found->second;
  }

  void SetProgress(int value) {
    position = value;
    observer.Progress(value);
  }
  void TellSinkWarnings() {
    for (const std::string& warning : sink.TakeWarnings()) observer.Warning(warning);
  }
  // A check point: false when the run was cancelled, or must stop because a
  // file could not be written.
  bool GoOn() {
    TellSinkWarnings();
    return observer.CheckPoint() && !sink.Failed();
  }
  // The next result of the workers, with check points while it is awaited
  // and one after it, as a run on one thread has before each step; false
  // when the run is to stop.
  template <class T>
  bool TakeInTurn(OrderedResults<T>& results, T& out) {
    while (!results.TakeNext(kWaitMs, out))
      if (!GoOn()) return false;
    return GoOn();
  }
  void Join(int index, TUnitRead& read) {
    observer.UnitRead(files[static_cast<size_t>(index)].Path, read.UnitItem != nullptr);
    for (const std::string& warning : read.Warnings) observer.Warning(warning);
    // A tag that means nothing is told once a run, where it is first met.
    for (const std::string& tag : read.UnknownTags)
      if (told_tags.insert(tag).second)
        observer.Warning("The tag " + tag + " in " + files[static_cast<size_t>(index)].Path +
                         " means nothing here; it is shown as text (and so everywhere).");
    for (TMissingInclude& missing : read.MissingIncludes) {
      auto [at, added] = missing_index.emplace(LowerText(missing.Name), missing_includes.size());
      if (added) missing_includes.push_back({std::move(missing), 0});
      ++missing_includes[at->second].count;
    }
    AddUnitRead(library, record, index, read);
  }
  // Tells each include file the units missed, once for all of its includes,
  // with how many there were: a library may miss one file in hundreds of
  // places.
  void TellMissingIncludes() {
    for (const MissedFile& m : missing_includes)
      observer.Warning(m.first.Including + ": include file '" + m.first.Name + "' not found" +
                       (m.count > 1 ? ", " + IntToText(m.count) + " times in all" : ""));
    missing_includes.clear();
    missing_index.clear();
  }
  std::set<std::string> told_tags;
  // The include files not found, each once (keyed in lower case) in the
  // order first missed, with the first include of it and how often.
  struct MissedFile {
    TMissingInclude first;
    int count;
  };
  std::vector<MissedFile> missing_includes;
  std::unordered_map<std::string, size_t> missing_index;
};

void ShowReadProgress(Run& run, int i, int n) {
  run.SetProgress((i + 1) * 50 / n);
  run.observer.Status(run.files[static_cast<size_t>(i)].Path);
}

// The description files, read once before the units, which look their
// elements up; only when the library's own comments are read.
void ReadDescriptions(Run& run) {
  const Settings& s = run.settings;
  if (!s.ReadComments || s.DescriptionFiles.empty()) return;
  run.library.Descriptions = ReadDescriptionFiles(s.DescriptionFiles, run.reader, s.SourcePath);
  const DescriptionFiles& read = run.library.Descriptions;
  for (const std::string& warning : read.Warnings) run.observer.Warning(warning);
  for (const std::string& tag : read.UnknownTags)
    run.observer.Warning("The description files write " + tag +
                         ", which means nothing here; its text is read as text.");
  run.record.DescriptionFilesRead = read.FilesRead;
}

// The modules of the description files that no unit read took.
void TellUnusedModules(Run& run) {
  if (run.library.Descriptions.Modules.empty()) return;
  std::vector<std::string> names;
  for (const auto& unit : run.library.Units) names.push_back(unit->Name);
  for (const std::string& warning : UnusedModuleWarnings(run.library.Descriptions, names))
    run.observer.Warning(warning);
}

// False when the run was stopped.
bool ReadingPhase(Run& run) {
  int n = static_cast<int>(run.files.size());
  if (run.threads <= 1) {
    for (int i = 0; i < n; ++i) {
      ShowReadProgress(run, i, n);
      if (!run.GoOn()) return false;
      TUnitRead read = ReadUnitItems(run.files[static_cast<size_t>(i)].Path, run.settings,
                                     run.reader, &run.library.Descriptions);
      run.Join(i, read);
    }
    return true;
  }
  OrderedResults<TUnitRead> reads(n, n);
  TaskGroup group(run.threads, n, [&](int i) {
    reads.Put(i, ReadUnitItems(run.files[static_cast<size_t>(i)].Path, run.settings, run.reader,
                               &run.library.Descriptions));
  });
  bool stopped = false;
  for (int i = 0; i < n && !stopped; ++i) {
    ShowReadProgress(run, i, n);
    TUnitRead read;
    stopped = !run.TakeInTurn(reads, read);
    if (!stopped) run.Join(i, read);
  }
  group.Cancel();
  reads.Close();
  return !stopped;
}

// The introduction of the index page, when the source folder has one.
void ReadIntro(Run& run) {
  std::string path = run.settings.SourcePath + "Intro.bdy";
  if (!run.reader.Exists(path)) return;
  TTextList intro;
  std::string bytes;
  if (run.reader.Read(path, bytes)) intro.AssignText(bytes, false);
  run.library.Intro = std::move(intro);
}

int ClassChildCount(const TDocItem* unit) {
  int count = 0;
  for (const auto& child : unit->Children)
    if (child->Kind == ItemKind::kClass) ++count;
  return count;
}

// A sink in front of another that notes the name of each file saved.
class NamesNoted final : public PageSink {
 public:
  NamesNoted(PageSink& target, std::vector<std::string>& names) : target_(target), names_(names) {}
  void SavePage(const std::string& name, const TTextList& page) override {
    names_.push_back(name);
    target_.SavePage(name, page);
  }
  void SaveFile(const std::string& name, std::string_view bytes) override {
    names_.push_back(name);
    target_.SaveFile(name, bytes);
  }
  bool HasFile(const std::string& name) const override { return target_.HasFile(name); }
  bool HasPicture(const std::string& name) const override { return target_.HasPicture(name); }

 private:
  PageSink& target_;
  std::vector<std::string>& names_;
};

// The pages of every unit, one after the other, with a check point before
// each step; false when the run was stopped.
bool PagesInOrder(Run& run) {
  const auto& units = run.library.Units;
  int n = static_cast<int>(units.size());
  for (int i = 0; i < n; ++i) {
    const TDocItem* u = units[static_cast<size_t>(i)].get();
    TPageSet& set = run.sets[static_cast<size_t>(i)];
    if (const std::vector<std::string>* kept = run.Kept(i)) {
      run.SetProgress((i + 1) * 50 / n + 50);
      run.observer.Status(UnitFileName(u));
      if (!run.GoOn()) return false;
      run.sink.KeepPages(*kept);
      set.Pages = *kept;
      ++run.kept_sets;
      continue;
    }
    // Each unit's pages have a context of their own; the names of its pages
    // are noted on the way.
    NamesNoted noted(run.sink, set.Pages);
    RenderContext ctx = NewRenderContext(run.settings, run.library, &noted);
    int base = run.position;
    int target = (i + 1) * 50 / n + 50;
    int k = 1 + ClassChildCount(u);
    int class_no = 1;
    bool stopped = false;
    UnitSteps steps;
    steps.CheckPoint = [&] {
      if (!stopped) stopped = !run.GoOn();
      return !stopped;
    };
    steps.UnitBegins = [&] {
      run.SetProgress(base + (target - base) / k);
      run.observer.Status(UnitFileName(u));
    };
    steps.ClassBegins = [&](const TDocItem* c) {
      ++class_no;
      run.SetProgress(base + (target - base) * class_no / k);
      run.observer.Status(UnitFileName(u) + " - " + c->Name);
    };
    WriteUnitPageSet(ctx, u, run.settings.IndexOnly, steps, run.writers.unit_pages);
    if (stopped) return false;
  }
  return true;
}

// How far the writer of a run on several threads is: the units whose pages
// it has saved, and whether it has ended.
struct WriterProgress {
  std::mutex mutex;
  std::condition_variable moved;
  int written = 0;
  bool ended = false;
};

// The pages of every unit rendered on worker threads, each unit into a
// buffer of its own, and saved by one writer thread in unit order: the
// result folder sees one writer, as it would from a run on one thread, and
// the run's thread only reports the progress and looks at the check
// points; false when the run was stopped.
bool PagesOnThreads(Run& run) {
  const auto& units = run.library.Units;
  int n = static_cast<int>(units.size());
  if (n == 0) return true;
  std::atomic<bool> stop{false};
  OrderedResults<std::unique_ptr<BufferedPageSet>> sets(n, PageWindow(run.threads));
  TaskGroup group(run.threads, n, [&](int i) {
    if (!sets.AwaitTurn(i)) return;
    // A set the last run wrote the same is kept: nothing to render.
    if (run.Kept(i) != nullptr) {
      sets.Put(i, nullptr);
      return;
    }
    sets.Put(i, RenderUnitPageSet(run.settings, run.library, units[static_cast<size_t>(i)].get(),
                                  run.sink, stop, run.writers.unit_pages));
  });
  WriterProgress progress;
  std::thread writer([&] {
    for (int i = 0; i < n && !stop.load() && !run.sink.Failed(); ++i) {
      std::unique_ptr<BufferedPageSet> set;
      bool taken = false;
      while (!stop.load() && !(taken = sets.TakeNext(kWaitMs, set))) {
      }
      if (!taken) break;
      std::vector<std::string>& pages = run.sets[static_cast<size_t>(i)].Pages;
      if (set == nullptr) {
        pages = *run.Kept(i);
        run.sink.KeepPages(pages);
        ++run.kept_sets;
      } else {
        for (const MemoryPageSink::File& file : set->Pages.Files()) pages.push_back(file.name);
        JoinUnitPageSet(*set, run.sink);
        set.reset();  // freed here, not on the run's thread
      }
      std::lock_guard<std::mutex> lock(progress.mutex);
      progress.written = i + 1;
      progress.moved.notify_all();
    }
    std::lock_guard<std::mutex> lock(progress.mutex);
    progress.ended = true;
    progress.moved.notify_all();
  });
  bool stopped = false;
  int shown = -1;
  for (;;) {
    int written = 0;
    bool ended = false;
    {
      std::unique_lock<std::mutex> lock(progress.mutex);
      progress.moved.wait_for(lock, std::chrono::milliseconds(kWaitMs),
                              [&] { return progress.ended || progress.written != shown; });
      written = progress.written;
      ended = progress.ended;
    }
    if (written != shown) {
      shown = written;
      run.SetProgress(written * 50 / n + 50);
      if (written < n) run.observer.Status(UnitFileName(units[static_cast<size_t>(written)].get()));
    }
    if (ended) break;
    if (!run.GoOn()) {
      stopped = true;
      break;
    }
  }
  stop = true;
  writer.join();
  group.Cancel();
  sets.Close();
  run.TellSinkWarnings();
  return !stopped && shown == n;
}

RunResult Ended(Run& run, RunResult::Outcome outcome) {
  run.TellSinkWarnings();
  RunResult result;
  result.outcome = run.sink.Failed() ? RunResult::Outcome::kFailed : outcome;
  result.Failure = run.sink.Failure();
  result.Reads = std::move(run.record);
  result.Coverage = std::move(run.coverage);
  if (result.outcome == RunResult::Outcome::kDone && !run.settings.IndexOnly)
    result.PageSets = std::move(run.sets);
  result.KeptSets = run.kept_sets.load();
  result.Read = std::make_unique<Library>(std::move(run.library));
  return result;
}

}  // namespace

RunResult RunGeneration(const Settings& settings, const TFileList& files,
                        const SourceReader& reader, PageSink& sink, RunObserver& observer,
                        int threads, const LastPageSets* last) {
  Run run(settings, files, reader, sink, observer, threads);
  ReadDescriptions(run);
  bool read_all = ReadingPhase(run);
  run.TellMissingIncludes();
  if (!read_all) return Ended(run, RunResult::Outcome::kCancelled);
  TellUnusedModules(run);
  ReadIntro(run);
  FreezeLibrary(run.library, settings, run.threads);
  const Library& library = run.library;  // only read from here on
  for (const std::string& warning : library.Warnings) observer.Warning(warning);
  run.coverage = LibraryCoverage(library);
  run.last = last;
  for (std::string& key : PageSetKeys(settings, library, sink, run.threads))
    run.sets.push_back(TPageSet{std::move(key), {}});
  bool done = run.threads <= 1 ? PagesInOrder(run) : PagesOnThreads(run);
  if (!done || sink.Failed()) return Ended(run, RunResult::Outcome::kCancelled);
  run.writers.index_page(settings, library, sink, observer);
  run.writers.shared_files(settings, library, sink);
  return Ended(run, RunResult::Outcome::kDone);
}

}  // namespace scrivane
