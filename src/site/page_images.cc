#include "site/page_images.h"

#include <string>
#include <string_view>

#include "site/page_files.h"
#include "support/files.h"
#include "support/platform.h"

namespace scrivane {

void WritePageImages() {
  for (const PageImage& image : PageImages()) {
    const std::string path = ResultFilePath(image.Name);
    if (path.empty() || IsExistingFile(path) || IsExistingFolder(path)) continue;
    platform::WriteWholeFile(
        path, std::string_view(reinterpret_cast<const char*>(image.Bytes), image.Size));
  }
}

}  // namespace scrivane
