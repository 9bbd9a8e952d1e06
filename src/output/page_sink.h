// The one place the files of a run go. A page sink takes every page, sample
// page, image and index page the run writes: the disk sink puts them in the
// result folder (each file replaced in one step, a page only when its text
// changed; the first failure is kept and nothing is written after it), a
// memory sink keeps them by name, in the order they came (the tests and the
// golden site, and the buffer in which one unit's sample pages wait for
// their turn when pages are rendered on several threads).
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "support/platform.h"
#include "support/text_list.h"

namespace scrivane {

class PageSink {
 public:
  virtual ~PageSink() = default;
  // A page, written unless the result folder holds the same lines already.
  virtual void SavePage(const std::string& name, const TTextList& page) = 0;
  // Any other file, written whole.
  virtual void SaveFile(const std::string& name, std::string_view bytes) = 0;
  // The result folder holds a file of that name (a class picture).
  virtual bool HasFile(const std::string& name) const = 0;
  // The result folder holds a picture of that name already: anything but an
  // empty file (an empty one is what an interrupted write could leave).
  virtual bool HasPicture(const std::string& name) const = 0;
  // The sink is a folder that keeps the pages of the last run: a run may
  // keep pages there as they are (KeepPages) instead of saving them again.
  virtual bool KeepsPages() const { return false; }
  // Pages of the last run that this one keeps as they are: counted and
  // listed as saved, unchanged.
  virtual void KeepPages(const std::vector<std::string>& /*names*/) {}
  // A file could not be written; Failure says which and why.
  virtual bool Failed() const { return false; }
  virtual std::string Failure() const { return std::string(); }
  // What the sink has to tell the user (a page name it refused), in the
  // order it came; each is handed out once.
  virtual std::vector<std::string> TakeWarnings() { return {}; }
};

// The result folder (ending with the path separator). A failed write is
// kept as "Cannot write <path>: <reason>. ..." and ends the writing. The
// folder is listed once, at the first question about a file in it: a name
// the listing does not hold, nor a write of this sink, is no file there, so
// that a new page costs no failed lookup (nothing but the run writes into a
// result folder it holds the lock of). It
// keeps the names of the pages saved into it, each once: written, or left
// as they were because the folder held their text already.
class DiskPageSink final : public PageSink {
 public:
  struct PageCounts {
    int written = 0;
    int unchanged = 0;
  };

  explicit DiskPageSink(std::string folder) : folder_(std::move(folder)) {}
  void SavePage(const std::string& name, const TTextList& page) override;
  void SaveFile(const std::string& name, std::string_view bytes) override;
  bool HasFile(const std::string& name) const override;
  bool HasPicture(const std::string& name) const override;
  bool KeepsPages() const override { return true; }
  void KeepPages(const std::vector<std::string>& names) override;
  bool Failed() const override;
  std::string Failure() const override;
  std::vector<std::string> TakeWarnings() override;

  // The pages saved so far, by name; a page saved twice is written when
  // either save wrote it.
  PageCounts Counts() const;
  std::vector<std::string> SavedPages() const;

 private:
  // Replaces the file in one step; keeps the first failure.
  void Write(const std::string& name, const std::string& path, const platform::FileContent& bytes);
  // False when the folder surely holds no entry of that name (letter case
  // aside): neither the listing nor a write of this sink has it.
  bool MayHold(const std::string& name) const;

  std::string folder_;
  mutable std::mutex mutex_;  // over failure_, warnings_ and saved_
  std::atomic<bool> failed_{false};
  std::string failure_;
  std::vector<std::string> warnings_;
  std::map<std::string, bool> saved_;  // page name -> written
  mutable std::once_flag listed_;
  // In lower case: the entries of the folder when it was listed (none when
  // it could not be: then every name may be there), and the files written.
  mutable std::unordered_set<std::string> present_;
  mutable bool listing_failed_ = false;
  std::unordered_set<std::string> written_;
};

// Files kept in memory. The folder it stands for holds what was saved into
// it, and what `folder` (when given) holds. Saves and the questions whether
// a file is there may come from several threads (the workers of a run ask
// while the run's thread saves); the files stay in the order of the saves.
class MemoryPageSink final : public PageSink {
 public:
  struct File {
    std::string name;
    bool is_page = false;
    TTextList page;     // a page
    std::string bytes;  // any other file
  };

  explicit MemoryPageSink(const PageSink* folder = nullptr) : folder_(folder) {}
  void SavePage(const std::string& name, const TTextList& page) override;
  void SaveFile(const std::string& name, std::string_view bytes) override;
  bool HasFile(const std::string& name) const override;
  bool HasPicture(const std::string& name) const override;

  // The files in the order they came; a name saved again keeps its place
  // and takes the new content. These four are for the one thread that
  // reads the sink once no more saves come.
  const std::vector<File>& Files() const { return files_; }
  const File* Find(const std::string& name) const;
  // Each file as it would be on disk (a page with CR LF after every line).
  std::string Bytes(const File& file) const;
  // Saves every file into the other sink, in order, and forgets them.
  void MoveTo(PageSink& target);

 private:
  File& Slot(const std::string& name);

  const PageSink* folder_;
  mutable std::mutex mutex_;  // over files_ and index_ while saving and asking
  std::vector<File> files_;
  std::unordered_map<std::string, size_t> index_;  // name to place in files_
};

}  // namespace scrivane
