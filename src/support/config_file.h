// TConfigFile: the profile file behind "Scrivane.ini", reached through
// per-key calls that read or write depending on the object's mode. The file
// is loaded once at creation and written back only when something changed,
// in one step and through to the disk (platform::ReplaceWholeFile), so that a
// reader or a kill never meets a part of it.
#pragma once

#include <cstdint>
#include <memory>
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

  // Read mode: the stored text (at most 2047 characters), or `value` when
  // the key is missing. Write mode: stores `value` and returns it.
  std::string ConfigText(std::string_view key, std::string_view value);
  // Read mode: the decimal number at the start of the stored text (0 when
  // it has no digits), or `value`. Write mode: stores its digits.
  int32_t ConfigInt(std::string_view key, int32_t value);
  // Read mode: true when the stored number is not 0, or `value`. Write
  // mode: stores "1" or "0".
  bool ConfigBool(std::string_view key, bool value);
  // Removes the current section with all its lines, in either mode.
  void EraseSection();

  // Writes the file now when something changed since the last write; false
  // (with WriteError) when it could not be written.
  bool Flush();

 private:
  std::unique_ptr<TProfile> profile_;
  TConfigMode mode_ = TConfigMode::Read;
  bool changed_ = false;
};

}  // namespace scrivane
