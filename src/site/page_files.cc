/*
 * Maps a bare file name to a path in the result folder; the existence probe and the page save both
 * go through that mapping, so a refused name counts as absent and is not written.
 */
#include "site/page_files.h"

#include "site/run.h"
#include "support/files.h"
#include "support/program_state.h"
#include "support/text.h"

namespace scrivane {

std::string ResultFilePath(const std::string& file_name) {
  if (file_name.empty() || TextPos(file_name, "..") > 0) return std::string();
  for (char c : file_name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 32) return std::string();
  }
  return Program().ResultPath + file_name;
}

bool ResultFileExists(const std::string& file_name) {
  std::string path = ResultFilePath(file_name);
  return !path.empty() && IsExistingFile(path);
}

void SaveResultPage(const TTextList& page, const std::string& file_name) {
  std::string path = ResultFilePath(file_name);
  if (!path.empty()) SavePageIfChanged(page, path);
}

std::string ClassKindWord(const TDocItem* cls) {
  std::string lower = LowerText(cls->DeclText);
  // Words match anywhere in the text, so their order decides: "class helper for TFoo" gives
  // "class", while "record helper for TFoo" gives "helper".
  for (const char* word : {"class", "object", "interface"})
    if (TextPos(lower, word) > 0) return word;
  // Records that read like classes, and record and type helpers.
  for (const char* word : {"helper", "record"})
    if (TextPos(lower, word) > 0) return word;
  return std::string();
}

}  // namespace scrivane
