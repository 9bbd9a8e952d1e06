/*
 * Stores the output of a run, on disk or in memory. On disk a page passes the name check, then
 * MayHold and HoldsPage decide whether Write is needed, and the outcome is noted in saved_; other
 * files go to Write right after the name check. Write notes the names it handles in written_,
 * which MayHold reads together with the folder listing. Each sink has one non-recursive mutex, so
 * a method that locks it must not be called with it held; Slot and Find leave the locking to their
 * callers.
 */
#include "output/page_sink.h"

#include "output/page_output.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/text.h"

namespace scrivane {

bool DiskPageSink::MayHold(const std::string& name) const {
  std::call_once(listed_, [this] {
    std::vector<platform::FolderEntry> entries;
    // Plain files are named by the listing alone: no status query for each.
    if (!platform::ListFolder(folder_, entries, nullptr, [](const std::string&) { return true; })) {
      listing_failed_ = true;
      return;
    }
    for (const platform::FolderEntry& e : entries) present_.insert(LowerText(e.name));
  });
  if (listing_failed_) return true;
  std::string lower = LowerText(name);
  // present_ does not change after the listing, so it is read without the lock; written_ grows
  // during the run and needs it.
  if (present_.count(lower) != 0) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  return written_.count(lower) != 0;
}

void DiskPageSink::Write(const std::string& name, const std::string& path,
                         const platform::FileContent& bytes) {
  if (Failed()) return;
  std::string reason;
  // MayHold takes the mutex itself, so it is asked before the lock below. The file is replaced
  // outside the lock, so threads do not wait for each other's writes.
  bool written = platform::ReplaceWholeFile(path, bytes, false, reason, !MayHold(name));
  std::lock_guard<std::mutex> lock(mutex_);
  // Noted after a failed write too, so that MayHold does not rule the name out.
  written_.insert(LowerText(name));
  if (written) return;
  if (failed_) return;
  failure_ =
      "Cannot write " + path + ": " + reason + ". The run stopped; the next start runs it again.";
  failed_ = true;
}

bool DiskPageSink::Failed() const {
  return failed_.load();
}

std::string DiskPageSink::Failure() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return failure_;
}

std::vector<std::string> DiskPageSink::TakeWarnings() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::move(warnings_);
}

void DiskPageSink::SavePage(const std::string& name, const TTextList& page) {
  std::string path = ResultFilePath(folder_, name);
  if (path.empty()) {
    std::lock_guard<std::mutex> lock(mutex_);
    warnings_.push_back("The page name " + name +
                        " would leave the result folder; it is not written.");
    return;
  }
  if (Failed()) return;
  bool unchanged = MayHold(name) && HoldsPage(path, page);
  // The lines as TTextList::JoinedText gives them, without joining them.
  if (!unchanged) Write(name, path, platform::FileContent(page.items, "\r\n"));
  if (Failed()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // A new name starts as false. Written first and unchanged on a second save gives true | false,
  // so the page stays written.
  saved_[name] |= !unchanged;
}

void DiskPageSink::KeepPages(const std::vector<std::string>& names) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const std::string& name : names) saved_.emplace(name, false);
}

DiskPageSink::PageCounts DiskPageSink::Counts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  PageCounts counts;
  for (const auto& [name, written] : saved_) ++(written ? counts.written : counts.unchanged);
  return counts;
}

std::vector<std::string> DiskPageSink::SavedPages() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> names;
  names.reserve(saved_.size());
  for (const auto& [name, written] : saved_) names.push_back(name);
  return names;
}

void DiskPageSink::SaveFile(const std::string& name, std::string_view bytes) {
  std::string path = ResultFilePath(folder_, name);
  if (!path.empty()) Write(name, path, bytes);
}

bool DiskPageSink::HasFile(const std::string& name) const {
  std::string path = ResultFilePath(folder_, name);
  return !path.empty() && MayHold(name) && IsExistingFile(path);
}

bool DiskPageSink::HasPicture(const std::string& name) const {
  std::string path = ResultFilePath(folder_, name);
  if (path.empty()) return true;  // nothing to write there
  if (!MayHold(name)) return false;
  // A folder in the picture's place counts as one, and so does a file that exists but cannot be
  // read; an empty file that can be read does not.
  if (IsExistingFolder(path)) return true;
  std::string content;
  if (platform::ReadWholeFile(path, content)) return !content.empty();
  return IsExistingFile(path);
}

// With two files stored, a new name is indexed as 2 and push_back then makes files_[2]; a known
// name gets its old place. The reference holds until the next new name, since push_back may move
// the files.
MemoryPageSink::File& MemoryPageSink::Slot(const std::string& name) {
  auto [it, added] = index_.emplace(name, files_.size());
  if (added) files_.push_back(File{name, false, {}, {}});
  return files_[it->second];
}

void MemoryPageSink::SavePage(const std::string& name, const TTextList& page) {
  std::lock_guard<std::mutex> lock(mutex_);
  File& f = Slot(name);
  f.is_page = true;
  f.page = page;
  f.bytes.clear();
}

void MemoryPageSink::SaveFile(const std::string& name, std::string_view bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  File& f = Slot(name);
  f.is_page = false;
  f.page.RemoveAll();
  f.bytes = std::string(bytes);
}

const MemoryPageSink::File* MemoryPageSink::Find(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &files_[it->second];
}

bool MemoryPageSink::HasFile(const std::string& name) const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Find(name) != nullptr) return true;
  }
  return folder_ != nullptr && folder_->HasFile(name);
}

bool MemoryPageSink::HasPicture(const std::string& name) const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A file saved here has the last word: an empty one gives false and the folder is not asked.
    if (const File* f = Find(name)) return f->is_page || !f->bytes.empty();
  }
  return folder_ != nullptr && folder_->HasPicture(name);
}

std::string MemoryPageSink::Bytes(const File& file) const {
  return file.is_page ? file.page.JoinedText() : file.bytes;
}

void MemoryPageSink::MoveTo(PageSink& target) {
  // The lock is held while the target saves, so the target must not be this same sink.
  std::lock_guard<std::mutex> lock(mutex_);
  for (File& f : files_) {
    if (f.is_page)
      target.SavePage(f.name, f.page);
    else
      target.SaveFile(f.name, f.bytes);
  }
  files_.clear();
  index_.clear();
}

}  // namespace scrivane
