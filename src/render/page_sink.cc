/*
 * Two destinations for the files of a run. The disk sink turns a name into a path and writes at
 * once. The memory sink keeps files in a vector, with an index from name to position, until MoveTo
 * hands them on in the order their names first came. One mutex keeps the two containers in step.
 */
#include "render/page_sink.h"

#include "render/page_output.h"
#include "support/files.h"
#include "support/platform.h"

namespace scrivane {

void DiskPageSink::SavePage(const std::string& name, const TTextList& page) {
  SaveResultPage(page, name);
}

void DiskPageSink::SaveFile(const std::string& name, std::string_view bytes) {
  std::string path = ResultFilePath(name);
  if (!path.empty()) WriteResultFile(path, bytes);
}

bool DiskPageSink::HasFile(const std::string& name) const {
  std::string path = ResultFilePath(name);
  return !path.empty() && IsExistingFile(path);
}

bool DiskPageSink::HasPicture(const std::string& name) const {
  std::string path = ResultFilePath(name);
  if (path.empty() || IsExistingFolder(path)) return true;  // nothing to write there
  std::string content;
  if (platform::ReadWholeFile(path, content)) return !content.empty();
  // A file that exists but cannot be read still counts as a picture; a missing or readable empty
  // one does not.
  return IsExistingFile(path);
}

MemoryPageSink::File& MemoryPageSink::Slot(const std::string& name) {
  // The size before the push is the new file's position: with two files stored, a new name gets 2.
  // The returned reference lasts only until the vector grows, so callers hold the mutex while
  // using it.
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

// Takes no lock itself, because HasFile and HasPicture call it with the mutex already held.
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
    if (const File* f = Find(name)) return f->is_page || !f->bytes.empty();
  }
  return folder_ != nullptr && folder_->HasPicture(name);
}

std::string MemoryPageSink::Bytes(const File& file) const {
  return file.is_page ? file.page.JoinedText() : file.bytes;
}

void MemoryPageSink::Rewrite(const std::function<void(std::string&)>& edit) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Names may change, so the index is rebuilt. If two become equal it points to the later file,
  // while both stay in the vector.
  index_.clear();
  for (size_t i = 0; i < files_.size(); ++i) {
    edit(files_[i].name);
    for (std::string& line : files_[i].page.items) edit(line);
    index_[files_[i].name] = i;
  }
}

void MemoryPageSink::MoveTo(PageSink& target) {
  // Held while the target saves, so the target must be another sink: this mutex is not recursive.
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
