// The one way the reading phase reaches the sources: unit texts, include
// files, the index page's introduction, their file times and where each
// file really is. The disk reader asks the file system; the memory reader
// holds files given to it, so that reader and site tests run without a
// disk. Both may be asked from several threads at once, and both refuse a
// source larger than kMaxSourceFileBytes.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "support/calendar_time.h"
#include "support/platform.h"

namespace scrivane {

// The largest unit or include file read: far above any real one (the
// largest include file of the Lazarus and Free Pascal sources holds 1.5 MB),
// and a bound on what one hostile file can make the run hold.
inline constexpr uint64_t kMaxSourceFileBytes = uint64_t{64} << 20;
// The reason a larger file gives.
inline constexpr const char* kSourceTooLarge = "larger than 64 MB, the most a source file may hold";

// Where a source really is: its absolute path with every link, "." and ".."
// resolved, and its identity, the same for every path that names it.
struct SourceLocation {
  std::string real_path;
  platform::FileIdentity identity;
};

class SourceReader {
 public:
  virtual ~SourceReader() = default;
  // Reads a regular file (a link to one is followed) whole; anything else at
  // the path, and a file larger than kMaxSourceFileBytes, is refused without
  // reading it (or waiting on it). False when the file cannot be read;
  // `read` (when given) gets the time of the bytes read, or why.
  virtual bool Read(const std::string& path, std::string& bytes,
                    platform::FileRead* read = nullptr) const = 0;
  // Something that is not a folder exists at the path.
  virtual bool Exists(const std::string& path) const = 0;
  // The last-write time in UTC; false when the file cannot be opened.
  virtual bool LastWrite(const std::string& path, TCalendarTime& time) const = 0;
  // Where the file or folder at the path really is; false when there is
  // none.
  virtual bool Locate(const std::string& path, SourceLocation& where) const = 0;
};

class DiskSourceReader final : public SourceReader {
 public:
  bool Read(const std::string& path, std::string& bytes,
            platform::FileRead* read = nullptr) const override;
  bool Exists(const std::string& path) const override;
  bool LastWrite(const std::string& path, TCalendarTime& time) const override;
  bool Locate(const std::string& path, SourceLocation& where) const override;
};

// Files by their full path, each with its bytes and last-write time. Paths
// are taken as a disk takes them without links: "." and ".." are resolved
// and doubled separators count once, so every spelling of a path names the
// same file; a folder is there when a file is below it.
class MemorySourceReader final : public SourceReader {
 public:
  void Add(const std::string& path, std::string bytes, TCalendarTime time = {});
  bool Read(const std::string& path, std::string& bytes,
            platform::FileRead* read = nullptr) const override;
  bool Exists(const std::string& path) const override;
  bool LastWrite(const std::string& path, TCalendarTime& time) const override;
  bool Locate(const std::string& path, SourceLocation& where) const override;

 private:
  struct File {
    std::string bytes;
    TCalendarTime time;
    uint64_t number = 0;  // its identity: one per path, from 1 in the order added
  };
  const File* Find(const std::string& path) const;
  std::map<std::string, File> files_;
};

}  // namespace scrivane
