#include "site/page_images.h"

#include <string>
#include <string_view>

#include "site/page_files.h"
#include "support/files.h"
#include "support/platform.h"

namespace scrivane {

namespace {

// A picture of that name is there already: anything but an empty file (an
// empty one is no picture; it is what an interrupted write of an earlier
// version could leave).
bool PictureThere(const std::string& path) {
  if (IsExistingFolder(path)) return true;
  std::string content;
  if (platform::ReadWholeFile(path, content)) return !content.empty();
  return IsExistingFile(path);
}

}  // namespace

void WritePageImages() {
  for (const PageImage& image : PageImages()) {
    const std::string path = ResultFilePath(image.Name);
    if (path.empty() || PictureThere(path)) continue;
    WriteResultFile(path, std::string_view(reinterpret_cast<const char*>(image.Bytes), image.Size));
  }
}

}  // namespace scrivane
