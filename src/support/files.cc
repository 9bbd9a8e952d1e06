#include "support/files.h"

#include <filesystem>
#include <vector>

#include "support/platform.h"
#include "support/text.h"

namespace scrivane {

namespace {

// The characters a path is cut at to find its name: the separator, and the
// drive colon where the separator is a backslash.
bool IsNameCut(char c) {
  char sep = platform::PathSeparator();
  return c == sep || (sep == '\\' && c == ':');
}

// Searches from the end and gives the index after the last cut, or 0 without one. Where the
// separator is a backslash, "C:\a\b.txt" gives 5 and "C:b.txt" gives 2.
size_t NameStart(std::string_view path) {
  for (size_t i = path.size(); i > 0; --i)
    if (IsNameCut(path[i - 1])) return i;
  return 0;
}

}  // namespace

std::string CommandLineParam(std::string_view line, int index) {
  if (index < 0) return std::string();
  size_t p = 0;
  size_t n = line.size();
  for (int k = 0;; ++k) {
    // Blanks and empty quote pairs before a parameter.
    for (;;) {
      if (p < n && IsBlank(line[p])) {
        ++p;
      } else if (p + 1 < n && line[p] == '"' && line[p + 1] == '"') {
        // An empty pair is skipped without being counted, so in `prog "" x` parameter 1 is x.
        p += 2;
      } else {
        break;
      }
    }
    if (p >= n) return std::string();
    size_t start = p;
    bool quoted = false;
    // Quotes switch blank splitting off and on but stay in the text: `a"b c"d` is one parameter
    // and keeps its quotes. An unclosed quote runs to the end of the line.
    while (p < n && (quoted || !IsBlank(line[p]))) {
      if (line[p] == '"') quoted = !quoted;
      ++p;
    }
    if (k == index) {
      std::string_view param = line.substr(start, p - start);
      if (param.size() >= 2 && param.front() == '"' && param.back() == '"')
        param = param.substr(1, param.size() - 2);
      return std::string(param);
    }
  }
}

std::string ParamText(int index) {
  if (index == 0) return platform::ProgramFilePath();
  return CommandLineParam(platform::CommandLine(), index);
}

std::string ProgramFolder() {
  std::string path = platform::ProgramFilePath();
  return path.substr(0, NameStart(path));
}

bool IsExistingFile(const std::string& path) {
  return platform::IsFile(path);
}
bool IsExistingFolder(const std::string& path) {
  return platform::IsFolder(path);
}

std::string FileNamePart(std::string_view path) {
  return std::string(path.substr(NameStart(path)));
}

std::string FileExtPart(std::string_view name) {
  // The last dot of the whole text counts, even one in a folder name, so callers should pass a
  // bare file name. "a.tar.gz" gives ".gz".
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

bool PathIsInside(std::string_view path, std::string_view folder) {
  const char separator = platform::PathSeparator();
  if (folder.empty()) return false;  // no folder holds anything
  while (!folder.empty() && folder.back() == separator) folder.remove_suffix(1);
  if (path.size() < folder.size()) return false;
  std::string_view head = path.substr(0, folder.size());
  bool same = separator == '\\' ? SameTextAscii(head, folder) : head == folder;
  return same && (path.size() == folder.size() || path[folder.size()] == separator);
}

std::string EnsureTrailingChar(std::string_view text, char c) {
  std::string out(text);
  if (out.empty() || out.back() != c) out += c;
  return out;
}

bool CreateFolder(const std::string& path, std::string* reason) {
  std::string why;
  bool made = platform::MakeFolder(path, why);
  if (!made && reason) *reason = why;
  return made;
}

std::string AbsoluteFolder(const std::string& folder) {
  if (folder.empty()) return folder;
  std::filesystem::path path(folder);
  if (path.is_absolute()) return folder;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // Dots are resolved in the text alone, without asking the disk. If no absolute path can be
  // formed, the folder comes back as given.
  return error ? folder : absolute.lexically_normal().string();
}

std::string FolderRelativeTo(const std::string& folder, const std::string& base) {
  if (folder.empty() || std::filesystem::path(folder).is_absolute()) return folder;
  // For example, "../docs" against "/srv/site" gives "/srv/docs".
  return (std::filesystem::path(base) / folder).lexically_normal().string();
}

void RemoveStaleTemporaryFiles(const std::string& folder) {
  std::vector<platform::FolderEntry> entries;
  // An empty folder must stop here, because the prefix built below would be a lone separator and
  // name the root.
  if (folder.empty() || !platform::ListFolder(folder, entries)) return;
  const std::string prefix = EnsureTrailingChar(folder, platform::PathSeparator());
  for (const platform::FolderEntry& entry : entries) {
    const std::string& name = entry.name;
    // Both the prefix and the suffix must match, so that other files in the folder are kept.
    if (!entry.is_folder && name.starts_with(platform::kTemporaryPrefix) &&
        name.ends_with(platform::kTemporarySuffix))
      platform::RemoveFile(prefix + name);
  }
}

bool LastWriteTime(const std::string& path, TCalendarTime& time) {
  return platform::FileLastWriteTime(path, time);
}

}  // namespace scrivane
