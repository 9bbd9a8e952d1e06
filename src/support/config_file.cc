#include "support/config_file.h"

#include "support/platform.h"
#include "support/profile.h"
#include "support/text.h"
#include "support/warnings.h"

namespace scrivane {

TConfigFile::TConfigFile(std::string file_name)
    : FileName(std::move(file_name)), profile_(std::make_unique<TProfile>()) {
  std::string content;
  platform::FileRead read;
  if (platform::ReadRegularFile(FileName, content, platform::Links::Follow, &read))
    ParseProfile(content, *profile_);
  else if (platform::IsFile(FileName) || platform::IsFolder(FileName))
    ReadError = read.error;
}

TConfigFile::~TConfigFile() {
  // After a failed write the caller has been told; a later try must not
  // make the file say otherwise.
  if (WriteError.empty()) Flush();
}

void TConfigFile::SetMode(TConfigMode mode) {
  if (mode_ == TConfigMode::Write && mode == TConfigMode::Read) Flush();
  mode_ = mode;
}

bool TConfigFile::Flush() {
  if (!changed_) return true;
  if (!ReadError.empty()) {
    WriteError = "it could not be read (" + ReadError + "), and writing it would lose it";
    return false;
  }
  // The settings cannot be made again like the pages: they go to the disk.
  if (!platform::ReplaceWholeFile(FileName, ProfileText(*profile_), true, WriteError)) return false;
  WriteError.clear();
  changed_ = false;
  return true;
}

bool TConfigFile::HasKey(std::string_view key) const {
  return HasProfileKey(*profile_, Section, key);
}

std::string TConfigFile::ConfigText(std::string_view key, std::string_view value) {
  if (Writing()) {
    if (SetProfileValue(*profile_, Section, key, value)) changed_ = true;
    return std::string(value);
  }
  std::optional<std::string> stored = ProfileValue(*profile_, Section, key);
  if (!stored) return std::string(value);
  // The value ends at a code 0, as a zero-terminated read would end it.
  size_t end = stored->find('\0');
  if (end != std::string::npos) stored->resize(end);
  return *stored;
}

int32_t TConfigFile::ConfigInt(std::string_view key, int32_t value) {
  if (Writing()) {
    ConfigText(key, IntToText(value));
    return value;
  }
  return StoredInt(key, value);
}

int32_t TConfigFile::StoredInt(std::string_view key, int32_t value) {
  std::optional<std::string> stored = ProfileValue(*profile_, Section, key);
  if (!stored) return value;
  int32_t number = 0;
  if (TextToIntInRange(*stored, number)) return number;
  if (told_.insert(LowerText(Section) + "\n" + LowerText(key)).second)
    ShowWarning(FileName + ": " + std::string(key) + "=" + *stored + " in [" + Section +
                "] is too large a number to read; the key counts as missing.");
  return value;
}

int32_t TConfigFile::ConfigCount(std::string_view key, std::string_view item_prefix) {
  const int32_t stated = StoredInt(key, 0);
  int32_t present = 0;
  while (present < stated &&
         HasProfileKey(*profile_, Section, std::string(item_prefix) + IntToText(present + 1)))
    ++present;
  return present;
}

bool TConfigFile::ConfigBool(std::string_view key, bool value) {
  return ConfigInt(key, value ? 1 : 0) != 0;
}

void TConfigFile::EraseSection() {
  if (EraseProfileSection(*profile_, Section)) changed_ = true;
}

}  // namespace scrivane
