#include "pascal/includes.h"

#include <algorithm>

#include "pascal/directives.h"
#include "pascal/source_text.h"
#include "pascal/tokenizer.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/text.h"

namespace scrivane {

namespace {

// Include files nest in real code two or three deep; deeper than this an
// include is skipped, so that hostile input cannot exhaust the stack.
constexpr int kMaxIncludeDepth = 32;

// A file being read: the including chain holds one per level.
struct OpenFile {
  std::string path;
  SourceLocation where;
  bool located = false;
};

struct Expansion {
  const SourceReader& reader;
  std::vector<std::string> folders;  // searched after the including file's folder
  // The real paths of `folders` (an include lies inside one), and the
  // unit's own place, found at the first include: most units have none.
  std::vector<std::string> real_roots;
  bool located = false;
  std::vector<OpenFile> open_files;  // the chain of files being read, the unit first
  size_t included_bytes = 0;         // what the includes added so far
  int included_reads = 0;
  bool past_bound = false;  // the unit's includes reached a bound: no more are read
  TIncludeResult result;
  std::vector<std::string> line_files;  // the unit's own file first, each file once
};

// The index of the file among the files the lines come from.
int LineFileIndex(Expansion& x, const std::string& path) {
  auto found = std::find(x.line_files.begin(), x.line_files.end(), path);
  if (found != x.line_files.end()) return static_cast<int>(found - x.line_files.begin());
  x.line_files.push_back(path);
  return static_cast<int>(x.line_files.size()) - 1;
}

std::string FolderOf(const std::string& path) {
  size_t cut = path.size() - FileNamePart(path).size();
  return path.substr(0, cut);
}

// The file an include names: beside the including file, then in the search
// folders; as written, then (without an extension) with .inc, .pp and .pas;
// each also with its file name in lower case. The empty text when none
// exists.
std::string FindIncludeFile(const SourceReader& reader, const std::string& name,
                            const std::string& including_folder,
                            const std::vector<std::string>& search_folders) {
  std::string written = name;
  const char separator = platform::PathSeparator();
  std::replace(written.begin(), written.end(), separator == '/' ? '\\' : '/', separator);
  std::vector<std::string> names{written};
  if (FileExtPart(FileNamePart(written)).empty())
    for (const char* ext : {".inc", ".pp", ".pas"}) names.push_back(written + ext);
  std::vector<std::string> folders;
  bool absolute =
      !written.empty() && (written[0] == separator || (written.size() > 1 && written[1] == ':'));
  if (absolute) {
    folders.push_back("");
  } else {
    folders.push_back(including_folder);
    for (const std::string& f : search_folders)
      if (std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
  }
  for (const std::string& folder : folders) {
    for (const std::string& n : names) {
      std::string path = folder + n;
      if (reader.Exists(path)) return path;
      std::string file = FileNamePart(n);
      std::string lower = folder + n.substr(0, n.size() - file.size()) + LowerText(file);
      if (lower != path && reader.Exists(lower)) return lower;
    }
  }
  return std::string();
}

// The search folders as they really are: an include must lie inside one.
// A folder that cannot be located stands as it is written (an empty one
// holds nothing).
std::vector<std::string> RealRoots(const SourceReader& reader,
                                   const std::vector<std::string>& folders) {
  std::vector<std::string> roots;
  for (const std::string& folder : folders) {
    SourceLocation where;
    roots.push_back(reader.Locate(folder, where) ? where.real_path : folder);
  }
  return roots;
}

bool InsideARoot(const std::string& real_path, const std::vector<std::string>& roots) {
  return std::any_of(roots.begin(), roots.end(),
                     [&](const std::string& root) { return PathIsInside(real_path, root); });
}

void LocateRootsAndUnit(Expansion& x) {
  if (x.located) return;
  x.located = true;
  x.real_roots = RealRoots(x.reader, x.folders);
  OpenFile& unit = x.open_files.front();
  unit.located = x.reader.Locate(unit.path, unit.where);
}

// A file that begins as a unit, a program, a library or a package is a
// source of its own, not an include file: some libraries include whole
// units in a mode where conditional directives hide their headers. Such a
// file is not read in place.
bool IsWholeSource(const std::vector<std::string>& lines) {
  TSourceUnit scan;
  scan.Lines.items = lines;
  TSourcePos pos;
  return IsOneOf(NextToken(scan, pos), {"unit", "program", "library", "package"});
}

bool HoldsCodeFrom(TSourceUnit& unit, const TSourcePos& pos) {
  const std::string& clean = CleanLine(unit, pos.Line);
  return static_cast<size_t>(pos.Col) < clean.size() &&
         !TrimText(clean.substr(static_cast<size_t>(pos.Col))).empty();
}

// Expands the includes of one file's lines (the file at `path`); true when
// its text (or an included one) holds the "implementation" keyword, after
// which nothing more is expanded. `origins` receives where each line of the
// result comes from.
bool ExpandLines(std::vector<std::string>& lines, std::vector<TLineOrigin>& origins,
                 const std::string& path, Expansion& x);

// The lines an include directive stands for, expanded in turn, with their
// origins; false (and a warning, unless the file is a whole unit) when they
// are not read.
bool IncludedLines(const TDirective& d, const std::string& including, Expansion& x,
                   std::vector<std::string>& lines, std::vector<TLineOrigin>& origins,
                   bool& implementation) {
  std::string name = IncludeFileName(d);
  auto warn = [&](const std::string& why) {
    x.result.Warnings.push_back(including + ": include file '" + name + "' " + why);
    return false;
  };
  if (x.past_bound) return false;  // told once, at the first include past it
  std::string found = FindIncludeFile(x.reader, name, FolderOf(including), x.folders);
  if (found.empty()) return warn("not found");
  LocateRootsAndUnit(x);
  OpenFile file;
  file.path = found;
  file.located = x.reader.Locate(found, file.where);
  if (!file.located) return warn("cannot be read");
  // The text of the machine outside the library never goes into its help.
  if (!InsideARoot(file.where.real_path, x.real_roots))
    return warn("is " + file.where.real_path + ", outside the source folder; it is not read");
  auto open = std::find_if(x.open_files.begin(), x.open_files.end(), [&](const OpenFile& f) {
    return f.located && f.where.identity == file.where.identity;
  });
  if (open != x.open_files.end())
    return warn("is " + open->path + ", which is being read already; it is not read again");
  if (static_cast<int>(x.open_files.size()) >= kMaxIncludeDepth) return warn("nests too deeply");
  TIncludedFile record;
  record.Path = found;
  std::string bytes;
  platform::FileRead read;
  if (!x.reader.Read(found, bytes, &read)) {
    if (read.too_large) return warn("(" + found + ") is " + read.error + "; it is not read");
    return warn("cannot be read");
  }
  record.Time = read.last_write;
  DecodeSourceText(bytes);
  if (x.included_reads >= kMaxIncludeReads || bytes.size() > kMaxIncludedBytes - x.included_bytes) {
    x.past_bound = true;
    return warn("is not read, nor any include after it: the includes of " +
                x.open_files.front().path + " would add more than " +
                std::to_string(kMaxIncludedBytes >> 20) + " MB or " +
                std::to_string(kMaxIncludeReads) + " files");
  }
  ++x.included_reads;
  x.included_bytes += bytes.size();
  TTextList list;
  list.AssignText(bytes, false);
  lines = std::move(list.items);
  if (IsWholeSource(lines)) return false;
  auto& files = x.result.Files;
  if (std::none_of(files.begin(), files.end(),
                   [&](const TIncludedFile& f) { return f.Path == found; }))
    files.push_back(record);
  x.open_files.push_back(std::move(file));
  implementation = ExpandLines(lines, origins, found, x);
  x.open_files.pop_back();
  return true;
}

bool ExpandLines(std::vector<std::string>& lines, std::vector<TLineOrigin>& origins,
                 const std::string& path, Expansion& x) {
  const int file = LineFileIndex(x, path);
  TSourceUnit scan;
  scan.Lines.items = std::move(lines);
  TSourcePos implementation;
  std::vector<TDirective> directives = DirectivesOfInterface(scan, implementation);
  bool found_implementation = implementation.Line != -1;
  std::vector<const TDirective*> includes;
  for (const TDirective& d : directives) {
    if (found_implementation && ComparePos(d.Start, implementation) > 0) break;
    if (IsIncludeDirective(d)) includes.push_back(&d);
  }
  if (includes.empty()) {
    lines = std::move(scan.Lines.items);
    origins.clear();
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) origins.push_back({file, i});
    return found_implementation;
  }
  std::vector<std::string> out;
  out.reserve(scan.Lines.items.size());
  std::vector<TLineOrigin> out_origins;
  out_origins.reserve(scan.Lines.items.size());
  size_t next = 0;
  bool stop = false;
  for (int i = 0; i < scan.Lines.Count(); ++i) {
    std::string line = scan.Lines.items[static_cast<size_t>(i)];
    size_t done = 0;  // columns of the line already written
    while (!stop && next < includes.size() && includes[next]->Start.Line == i) {
      const TDirective& d = *includes[next++];
      std::vector<std::string> included;
      std::vector<TLineOrigin> included_origins;
      bool implementation_inside = false;
      if (!IncludedLines(d, path, x, included, included_origins, implementation_inside)) continue;
      // The line up to the directive, the included lines, and the rest of
      // the line at its own columns when code follows the directive.
      size_t end = static_cast<size_t>(d.End.Col);
      if (done < line.size()) {
        size_t cut = HoldsCodeFrom(scan, d.End) ? end : line.size();
        out.push_back(std::string(done, ' ') + line.substr(done, cut - done));
        out_origins.push_back({file, i});
        done = cut;
      }
      for (std::string& l : included) out.push_back(std::move(l));
      out_origins.insert(out_origins.end(), included_origins.begin(), included_origins.end());
      stop = implementation_inside;
    }
    if (done < line.size() || done == 0) {
      out.push_back(std::string(done, ' ') + line.substr(done));
      out_origins.push_back({file, i});
    }
  }
  lines = std::move(out);
  origins = std::move(out_origins);
  return found_implementation || stop;
}

}  // namespace

TIncludeResult ExpandIncludes(TSourceUnit& unit, const SourceReader& reader,
                              const std::vector<std::string>& folders) {
  Expansion x{reader, folders, {}, false, {}, 0, 0, false, {}, {}};
  OpenFile own;
  own.path = unit.FileName;
  x.open_files.push_back(std::move(own));
  std::vector<std::string> lines = std::move(unit.Lines.items);
  std::vector<TLineOrigin> origins;
  ExpandLines(lines, origins, unit.FileName, x);
  unit.Lines.items = std::move(lines);
  // Without an include read every line is the unit's own.
  if (x.line_files.size() > 1) {
    unit.LineOrigins = std::move(origins);
    unit.LineFiles = std::move(x.line_files);
  } else {
    unit.LineOrigins.clear();
    unit.LineFiles.clear();
  }
  unit.CleanLines.RemoveAll();
  return std::move(x.result);
}

TIncludeResult ExpandIncludes(TSourceUnit& unit, const SourceReader& reader,
                              const std::string& source_folder) {
  return ExpandIncludes(unit, reader, std::vector<std::string>{source_folder});
}

}  // namespace scrivane
