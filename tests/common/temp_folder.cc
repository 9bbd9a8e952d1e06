#include "temp_folder.h"

#include <atomic>
#include <random>

namespace scrivane::test_support {

TempFolder::TempFolder() {
  // A random stem per process keeps test processes that run at the same
  // time apart; the serial number keeps the folders of one process apart.
  static const unsigned stem = std::random_device{}();
  static std::atomic<int> serial{0};
  root_ = std::filesystem::temp_directory_path() /
          ("scrivane-test-" + std::to_string(stem) + "-" + std::to_string(serial++));
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string TempFolder::Path() const {
  return root_.string() + static_cast<char>(std::filesystem::path::preferred_separator);
}

std::string TempFolder::File(std::string_view relative) const {
  return Path() + std::string(relative);
}

void TempFolder::Empty() const {
  for (const auto& entry : std::filesystem::directory_iterator(root_))
    std::filesystem::remove_all(entry.path());
}

}  // namespace scrivane::test_support
