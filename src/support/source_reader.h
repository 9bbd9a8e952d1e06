// The one way the reading phase reaches the sources: unit texts, include
// files, the index page's introduction and their file times. The disk reader
// asks the file system; the memory reader holds files given to it, so that
// reader and site tests run without a disk. Both may be asked from several
// threads at once.
#pragma once

#include <map>
#include <string>

#include "support/calendar_time.h"
#include "support/platform.h"

namespace scrivane {

class SourceReader {
 public:
  virtual ~SourceReader() = default;
  // Reads a regular file (a link to one is followed) whole; anything else at
  // the path is refused without waiting on it. False when the file cannot
  // be read; `read` (when given) gets the time of the bytes read, or why.
  virtual bool Read(const std::string& path, std::string& bytes,
                    platform::FileRead* read = nullptr) const = 0;
  // Something that is not a folder exists at the path.
  virtual bool Exists(const std::string& path) const = 0;
  // The last-write time in UTC; false when the file cannot be opened.
  virtual bool LastWrite(const std::string& path, TCalendarTime& time) const = 0;
};

class DiskSourceReader final : public SourceReader {
 public:
  bool Read(const std::string& path, std::string& bytes,
            platform::FileRead* read = nullptr) const override;
  bool Exists(const std::string& path) const override;
  bool LastWrite(const std::string& path, TCalendarTime& time) const override;
};

// Files by their full path, each with its bytes and last-write time.
class MemorySourceReader final : public SourceReader {
 public:
  void Add(const std::string& path, std::string bytes, TCalendarTime time = {});
  bool Read(const std::string& path, std::string& bytes,
            platform::FileRead* read = nullptr) const override;
  bool Exists(const std::string& path) const override;
  bool LastWrite(const std::string& path, TCalendarTime& time) const override;

 private:
  struct File {
    std::string bytes;
    TCalendarTime time;
  };
  std::map<std::string, File> files_;
};

}  // namespace scrivane
