#include "support/source_reader.h"

#include "support/files.h"

namespace scrivane {

bool DiskSourceReader::Read(const std::string& path, std::string& bytes,
                            platform::FileRead* read) const {
  return platform::ReadRegularFile(path, bytes, platform::Links::Follow, read);
}

bool DiskSourceReader::Exists(const std::string& path) const {
  return IsExistingFile(path);
}

bool DiskSourceReader::LastWrite(const std::string& path, TCalendarTime& time) const {
  return LastWriteTime(path, time);
}

void MemorySourceReader::Add(const std::string& path, std::string bytes, TCalendarTime time) {
  files_[path] = File{std::move(bytes), time};
}

bool MemorySourceReader::Read(const std::string& path, std::string& bytes,
                              platform::FileRead* read) const {
  auto found = files_.find(path);
  if (found == files_.end()) {
    if (read) read->error = "No such file or directory";
    return false;
  }
  bytes = found->second.bytes;
  if (read) read->last_write = found->second.time;
  return true;
}

bool MemorySourceReader::Exists(const std::string& path) const {
  return files_.count(path) != 0;
}

bool MemorySourceReader::LastWrite(const std::string& path, TCalendarTime& time) const {
  auto found = files_.find(path);
  if (found == files_.end()) return false;
  time = found->second.time;
  return true;
}

}  // namespace scrivane
