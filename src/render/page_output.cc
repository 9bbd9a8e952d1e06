/*
 * A page passes through three steps here: its bare name becomes a path, its lines are compared
 * with those of the file already there, and the file is replaced whole if they differ. A name that
 * gives an empty path stops before any disk access. The noted failure is shared state: once it is
 * set, WriteResultFile returns false without trying to write.
 */
#include "render/page_output.h"

#include "support/platform.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/warnings.h"

namespace scrivane {

std::string ResultFilePath(const std::string& file_name) {
  if (file_name.empty() || TextPos(file_name, "..") > 0) return std::string();
  for (char c : file_name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 32) return std::string();
  }
  return Program().ResultPath + file_name;
}

void SavePageIfChanged(const TTextList& page, const std::string& path) {
  std::string content;
  if (platform::ReadRegularFile(path, content, platform::Links::Refuse)) {
    TTextList old;
    old.AssignText(content, false);
    if (old.Count() == page.Count()) {
      bool differs = false;
      for (int i = 0; i < page.Count() && !differs; ++i) {
        const std::string& line = page.ItemText(i);
        // Only the new line is searched for the marker, and only after the line counts match, so
        // one added line always causes a write.
        differs = line != old.ItemText(i) && TextPos(line, "<font face=\"Comic") <= 0;
      }
      if (!differs) return;
    }
  }
  WriteResultFile(path, page.JoinedText());
}

void SaveResultPage(const TTextList& page, const std::string& file_name) {
  std::string path = ResultFilePath(file_name);
  if (path.empty()) {
    ShowWarning("The page name " + file_name +
                " would leave the result folder; it is not written.");
    return;
  }
  SavePageIfChanged(page, path);
}

bool WriteResultFile(const std::string& path, std::string_view bytes) {
  if (Failed()) return false;
  std::string reason;
  if (platform::ReplaceWholeFile(path, bytes, false, reason)) return true;
  NoteFailure("Cannot write " + path + ": " + reason +
              ". The run stopped; the next start runs it again.");
  return false;
}

}  // namespace scrivane
