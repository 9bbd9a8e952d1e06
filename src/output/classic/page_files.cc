#include "output/classic/page_files.h"

#include "support/text.h"

namespace scrivane {

std::string ClassKindWord(const TDocItem* cls) {
  std::string lower = LowerText(cls->DeclText);
  for (const char* word : {"class", "object", "interface"})
    if (TextPos(lower, word) > 0) return word;
  // Records that read like classes, and record and type helpers.
  for (const char* word : {"helper", "record"})
    if (TextPos(lower, word) > 0) return word;
  return std::string();
}

}  // namespace scrivane
