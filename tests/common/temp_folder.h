// The temporary folder of one test: a fresh folder below the system's
// temporary folder, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace scrivane::test_support {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // The folder with a trailing separator, as the program holds folders.
  std::string Path() const;
  // A path inside the folder: Path() followed by the relative path.
  std::string File(std::string_view relative) const;
  // Removes everything inside the folder; the folder stays.
  void Empty() const;

 private:
  std::filesystem::path root_;
};

}  // namespace scrivane::test_support
