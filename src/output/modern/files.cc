// The files the modern pages share, written beside them as pages are: a
// file whose text did not change is not written again.
#include <string_view>

#include "output/modern/assets.h"
#include "output/modern/html.h"
#include "output/modern/pages.h"

namespace scrivane {

void WriteModernFiles(const Library& library, PageSink& sink) {
  for (const ModernAsset& asset : ModernAssets()) {
    TTextList lines;
    lines.AssignText(std::string_view(reinterpret_cast<const char*>(asset.Bytes), asset.Size),
                     false);
    sink.SavePage(asset.Name, lines);
  }
  TTextList index;
  index.AssignText(ModernSearchIndex(library), false);
  sink.SavePage(kModernSearchIndex, index);
}

}  // namespace scrivane
