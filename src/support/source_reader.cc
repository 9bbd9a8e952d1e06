/*
 * Gives the reading phase its files from either of two places: the disk reader forwards to the
 * platform calls, while the memory reader looks paths up in a sorted map. Paths pass through
 * NormalPath both when a file is added and when it is sought, so different spellings meet at one
 * key. Both readers report an oversized source with the same reason and flag.
 */
#include "support/source_reader.h"

#include <filesystem>

#include "support/files.h"

namespace scrivane {

namespace {

// The path as the memory reader keys it.
std::string NormalPath(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

// Returns false so that a caller can fill the record, which may be null, and refuse in one
// statement.
bool TooLarge(platform::FileRead* read) {
  if (read) {
    read->error = kSourceTooLarge;
    read->too_large = true;
  }
  return false;
}

}  // namespace

bool DiskSourceReader::Read(const std::string& path, std::string& bytes,
                            platform::FileRead* read) const {
  // Gathered locally so that the reason can be replaced before it reaches the caller, who may have
  // passed no record.
  platform::FileRead seen;
  if (platform::ReadRegularFile(path, bytes, platform::Links::Follow, &seen, kMaxSourceFileBytes)) {
    if (read) *read = seen;
    return true;
  }
  if (seen.too_large) seen.error = kSourceTooLarge;
  if (read) *read = seen;
  return false;
}

bool DiskSourceReader::Exists(const std::string& path) const {
  return IsExistingFile(path);
}

bool DiskSourceReader::LastWrite(const std::string& path, TCalendarTime& time) const {
  return LastWriteTime(path, time);
}

bool DiskSourceReader::Locate(const std::string& path, SourceLocation& where) const {
  return platform::LocateFile(path, where.real_path, where.identity);
}

void MemorySourceReader::Add(const std::string& path, std::string bytes, TCalendarTime time) {
  File& file = files_[NormalPath(path)];
  // The lookup above has already inserted a new path, so size() counts it: the first file gets 1,
  // the second 2. A path added again keeps its number and only its bytes and time change.
  if (file.number == 0) file.number = files_.size();
  file.bytes = std::move(bytes);
  file.time = time;
}

const MemorySourceReader::File* MemorySourceReader::Find(const std::string& path) const {
  auto found = files_.find(NormalPath(path));
  return found == files_.end() ? nullptr : &found->second;
}

bool MemorySourceReader::Read(const std::string& path, std::string& bytes,
                              platform::FileRead* read) const {
  const File* file = Find(path);
  if (!file) {
    if (read) read->error = "No such file or directory";
    return false;
  }
  // Set before the size check, so a file refused as too large still reports its time.
  if (read) read->last_write = file->time;
  if (file->bytes.size() > kMaxSourceFileBytes) return TooLarge(read);
  bytes = file->bytes;
  return true;
}

bool MemorySourceReader::Exists(const std::string& path) const {
  return Find(path) != nullptr;
}

bool MemorySourceReader::LastWrite(const std::string& path, TCalendarTime& time) const {
  const File* file = Find(path);
  if (!file) return false;
  time = file->time;
  return true;
}

bool MemorySourceReader::Locate(const std::string& path, SourceLocation& where) const {
  // Normalising keeps a final separator, so "/a/b/" must be cut to "/a/b" to match a file's key; a
  // lone root separator stays.
  std::string normal = NormalPath(path);
  while (normal.size() > 1 && normal.back() == platform::PathSeparator()) normal.pop_back();
  if (const File* file = Find(normal)) {
    where = SourceLocation{normal, platform::FileIdentity{0, file->number}};
    return true;
  }
  // A folder: the first path after its name with a separator lies below it.
  const std::string below = EnsureTrailingChar(normal, platform::PathSeparator());
  // With "/" as separator, seeking "/a/" lands on "/a/x" when that file exists; "/ab/x" may come
  // up instead but fails the prefix test.
  auto next = files_.lower_bound(below);
  if (next == files_.end() || next->first.compare(0, below.size(), below) != 0) return false;
  where = SourceLocation{normal, platform::FileIdentity{}};
  return true;
}

}  // namespace scrivane
