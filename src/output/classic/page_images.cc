/*
 * Saves the in-memory pictures through the page sink, leaving out each one whose name the sink
 * already has.
 */
#include "output/classic/page_images.h"

#include <string>
#include <string_view>

namespace scrivane {

void WritePageImages(PageSink& sink) {
  for (const PageImage& image : PageImages()) {
    if (sink.HasPicture(image.Name)) continue;
    sink.SaveFile(image.Name,
                  std::string_view(reinterpret_cast<const char*>(image.Bytes), image.Size));
  }
}

}  // namespace scrivane
