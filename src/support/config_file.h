// TConfigFile: the profile file behind "Scrivane.ini", reached through
// per-key calls that read or write depending on the object's mode. The file
// is loaded once at creation and written back only when something changed,
// in one step and through to the disk (platform::ReplaceWholeFile), so that a
// reader or a kill never meets a part of it.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace scrivane {

struct TProfile;

enum class TConfigMode { Read, Write };

class TConfigFile {
 public:
  // Loads the file (a missing or unreadable one reads as empty; ReadError
  // tells the second from the first); read mode.
  explicit TConfigFile(std::string file_name);
  // Writes the file back when something changed, unless a Flush failed;
  // callers that must know whether that worked call Flush first.
  ~TConfigFile();
  TConfigFile(const TConfigFile&) = delete;
  TConfigFile& operator=(const TConfigFile&) = delete;

  std::string FileName;  // full path
  std::string Section;   // the current section, settable at any time
  // The system's reason when the file is there but could not be read; such
  // a file is never written, since that would lose what it holds.
  std::string ReadError;
  // Why the last Flush failed.
  std::string WriteError;

  TConfigMode Mode() const { return mode_; }
  // Switching from write back to read writes pending changes to the disk.
  void SetMode(TConfigMode mode);
  bool Writing() const { return mode_ == TConfigMode::Write; }

  // Read mode: the stored text, whole however long (up to a code 0 in it),
  // or `value` when the key is missing. Write mode: stores `value` and
  // returns it.
  std::string ConfigText(std::string_view key, std::string_view value);
  // Read mode: the decimal number at the start of the stored text (0 when
  // it has no digits), or `value`. A number that does not fit in 32 bits is
  // an error of the key: it is told on standard error (once per key) and
  // the key counts as missing. Write mode: stores its digits.
  int32_t ConfigInt(std::string_view key, int32_t value);
  // Reads (in either mode) the count of a run of numbered keys, such as
  // FileCount for File1, File2, ...: the stored number (ConfigInt, 0 when
  // missing or below 0), but no more than the keys `item_prefix`1,
  // `item_prefix`2, ... that are there one after the other, so that a count
  // says nothing the file does not hold.
  int32_t ConfigCount(std::string_view key, std::string_view item_prefix);
  // Read mode: true when the stored number is not 0, or `value`. Write
  // mode: stores "1" or "0".
  bool ConfigBool(std::string_view key, bool value);
  // The current section has the key (in either mode).
  bool HasKey(std::string_view key) const;
  // Removes the current section with all its lines, in either mode.
  void EraseSection();

  // Writes the file now when something changed since the last write; false
  // (with WriteError) when it could not be written.
  bool Flush();

 private:
  // ConfigInt's reading.
  int32_t StoredInt(std::string_view key, int32_t value);

  std::unique_ptr<TProfile> profile_;
  std::set<std::string> told_;  // "section\nkey" of each key whose error was told
  TConfigMode mode_ = TConfigMode::Read;
  bool changed_ = false;
};

}  // namespace scrivane
