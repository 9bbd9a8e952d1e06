/*
 * Moves settings between the program-wide state and the configuration file, and records what a
 * finished run read. The same calls serve both directions: in read mode ConfigText and its
 * relatives give the file's value, in write mode they store the value passed in and give it back,
 * so one list of keys in ReadWriteSettings covers loading and saving. Steps that make sense only
 * for reading, such as checking folders, return early when writing. SaveSourceSection builds its
 * section anew from the read record and the file list. Most functions work on the shared Program()
 * state, whose SourcePath and ConfigPath must be set before paths are resolved.
 */
#include "shell/config.h"

#include <algorithm>

#include "shell/date_text.h"
#include "shell/program_state.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/text.h"
#include "support/warnings.h"

namespace scrivane {

namespace {

// Ties a key to its colour through a pointer to member, so one loop in ReadWriteSettings moves all
// the colours; a new colour needs a field in TPageColors and a row in the table.
struct ColorKey {
  const char* key;
  std::string TPageColors::*field;
};

// The order in which the keys are read and written.
constexpr ColorKey kColorKeys[] = {
    {"HLink", &TPageColors::HLink},
    {"VLink", &TPageColors::VLink},
    {"ALink", &TPageColors::ALink},
    {"BgColor", &TPageColors::BgColor},
    {"TxColor", &TPageColors::TxColor},
    {"HdColor", &TPageColors::HdColor},
    {"Class", &TPageColors::Class},
    {"Name", &TPageColors::Name},
    {"ReservedWord", &TPageColors::ReservedWord},
    {"String", &TPageColors::String},
    {"Comment", &TPageColors::Comment},
    {"Other", &TPageColors::Other},
};

}  // namespace

// The comparison is plain text and depends on letter case. With SourcePath "/src/",
// "/src/inc/a.inc" is recorded as "inc/a.inc", while "/lib/a.inc" stays whole. An empty SourcePath
// shortens nothing.
std::string RecordedIncludePath(const std::string& path) {
  const std::string& source = Program().settings.SourcePath;
  if (!source.empty() && path.compare(0, source.size(), source) == 0)
    return path.substr(source.size());
  return path;
}

// A leading separator or a colon as second character ("C:") marks a full path. Anything else is
// put behind the current SourcePath, which undoes RecordedIncludePath and lets the source folder
// move without making the record useless.
std::string IncludeFilePath(const std::string& recorded) {
  const char separator = platform::PathSeparator();
  bool absolute = !recorded.empty() &&
                  (recorded[0] == separator || (recorded.size() > 1 && recorded[1] == ':'));
  return absolute ? recorded : Program().settings.SourcePath + recorded;
}

// No separator is put in between, so ConfigPath has to end with one.
std::string ConfigFilePath() {
  return Program().ConfigPath + std::string(kConfigFileName);
}

// A colour "ff" becomes the default "0000FF". Text read from the file is kept as it stands and is
// normalised when it next passes through here as the default.
void ColorSetting(TConfigFile& file, std::string_view key, std::string& colour) {
  std::string normalised = IntToHexText(HexTextToInt(colour), 6);
  colour = file.ConfigText(key, normalised);
}

namespace {

// A key newer than the classic ones: read when the file has it; written
// back only when the file has it or is new.
bool NewerKey(TConfigFile& file, std::string_view key) {
  // When this gives false the caller skips the key altogether, so neither the file nor the setting
  // in memory changes.
  return !file.Writing() || Program().FirstRun || file.HasKey(key);
}

}  // namespace

// Builds two parallel lists, the present values and the ones that undo them, and joins each with
// commas. A help with the classic theme and without both comment settings gives an empty text.
std::string FirstRunNotice(const Settings& settings, const std::string& config_file) {
  // Each setting of a new help that differs from the classic one: what it
  // is now, and what switches it back.
  struct Given {
    std::string now;
    std::string back;
  };
  std::vector<Given> given;
  if (settings.Theme != PageTheme::kClassic)
    given.push_back({"Theme=" + ThemeText(settings.Theme) + " (the modern pages)",
                     "Theme=" + ThemeText(PageTheme::kClassic)});
  // The two settings are told as a pair; one of them alone adds nothing to the notice.
  if (settings.ReadComments && settings.DocumentAll)
    given.push_back({"ReadComments=1 and DocumentAll=1 (no unit opens with a {" +
                         std::string(1, settings.SpecialChar) +
                         " comment: every declaration, with the comments the library has)",
                     "ReadComments=0, DocumentAll=0"});
  if (given.empty()) return std::string();
  std::string now, back;
  for (const Given& g : given) {
    now += (now.empty() ? "" : ", ") + g.now;
    back += (back.empty() ? "" : ", ") + g.back;
  }
  return "New " + config_file + ": " + now + "; " + back +
         " there gives the classic help (from the next run that writes pages).";
}

// The result must be a word that ThemeFromText reads back, since the writing pass in
// ReadWriteSettings sends it through that function.
std::string ThemeText(PageTheme theme) {
  return theme == PageTheme::kModern ? "Modern" : "Classic";
}

// Shared by the Theme key and the --theme option. Surrounding blanks and ASCII letter case do not
// matter; any other text, the empty one included, gives no theme and leaves the reaction to the
// caller.
std::optional<PageTheme> ThemeFromText(std::string_view text) {
  std::string t = TrimText(text);
  if (SameTextAscii(t, "Classic")) return PageTheme::kClassic;
  if (SameTextAscii(t, "Modern")) return PageTheme::kModern;
  return std::nullopt;
}

// The files and folders of a list that a setting names, ";" between them,
// each taken against `base` when relative.
std::vector<std::string> PathsFrom(std::string_view text, const std::string& base) {
  std::vector<std::string> paths;
  std::string rest(text);
  while (!rest.empty()) {
    // CutToken takes the next part off the front of rest, which is what ends the loop. Blank parts
    // are dropped, so "inc; ;lib" gives two paths.
    std::string part = TrimText(CutToken(rest, ";"));
    if (!part.empty()) paths.push_back(FolderRelativeTo(part, base));
  }
  return paths;
}

std::vector<std::string> IncludeFoldersFrom(std::string_view text, const std::string& base) {
  std::vector<std::string> folders;
  for (const std::string& path : PathsFrom(text, base)) {
    // The separator is added before the search for duplicates, so "inc" and "inc/" count as one
    // folder. The first mention keeps its place in the order.
    std::string folder = EnsureTrailingChar(path, platform::PathSeparator());
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }
  return folders;
}

namespace {

// The coverage bound as FailUnder writes it: empty for none.
std::string FailUnderText(int percent) {
  // Zero is a real bound and is written as "0"; only a negative value means that none is set.
  return percent < 0 ? std::string() : IntToText(percent);
}

// Keeps the value twice: the raw text in IncludePathText, which is what gets written back, and the
// resolved folders in the settings, which the reading pass alone rebuilds.
void IncludePathSetting(TConfigFile& file) {
  ProgramState& p = Program();
  p.IncludePathText = file.ConfigText("IncludePath", p.IncludePathText);
  if (file.Writing()) return;
  // Emptied first so that reading the file again replaces the folders instead of adding to them.
  p.settings.IncludeFolders.clear();
  for (const std::string& folder : IncludeFoldersFrom(p.IncludePathText, p.ConfigPath)) {
    if (IsExistingFolder(folder))
      p.settings.IncludeFolders.push_back(folder);
    else
      ShowWarning("IncludePath in " + file.FileName + " names " + folder +
                  ", which is no folder; it is left out.");
  }
}

// An empty value means no bound and gives no warning. Text such as "101" or "80%" also ends with
// no bound, but is told.
void FailUnderSetting(TConfigFile& file) {
  Settings& s = Program().settings;
  std::string text = TrimText(file.ConfigText("FailUnder", FailUnderText(s.FailUnder)));
  if (file.Writing()) return;
  int32_t percent = -1;
  // The digit test comes before the conversion and keeps out signs, so "-1" cannot pass as a
  // percentage.
  bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  if (text.empty()) {
    s.FailUnder = -1;
  } else if (digits && TextToIntInRange(text, percent) && percent <= 100) {
    s.FailUnder = percent;
  } else {
    s.FailUnder = -1;
    ShowWarning("FailUnder=" + text + " in " + file.FileName +
                " is no percentage from 0 to 100; no coverage is asked for.");
  }
}

}  // namespace

void ReadWriteSettings(TConfigFile& file, bool writing) {
  file.SetMode(writing ? TConfigMode::Write : TConfigMode::Read);
  ProgramState& p = Program();
  Settings& s = p.settings;
  // The calls that follow name a key without its section, so Section has to be set before the keys
  // that belong to it.
  file.Section = "Colors";
  for (const ColorKey& c : kColorKeys) ColorSetting(file, c.key, s.Colors.*(c.field));
  file.Section = "Settings";
  s.Title = file.ConfigText("Title", s.Title);
  s.Subfolders = file.ConfigBool("Subfolders", s.Subfolders);
  std::string special = file.ConfigText("SpecialChar", std::string(1, s.SpecialChar));
  // Only the first character counts, and an empty value keeps the present one, so there is always
  // a character to use.
  if (!special.empty()) s.SpecialChar = special[0];
  s.UseWebdings = file.ConfigBool("UseWebdings", s.UseWebdings);
  if (NewerKey(file, "ReadComments"))
    s.ReadComments = file.ConfigBool("ReadComments", s.ReadComments);
  if (NewerKey(file, "DocumentAll")) s.DocumentAll = file.ConfigBool("DocumentAll", s.DocumentAll);
  if (NewerKey(file, "Theme")) {
    std::string text = file.ConfigText("Theme", ThemeText(s.Theme));
    std::optional<PageTheme> theme = ThemeFromText(text);
    if (theme)
      s.Theme = *theme;
    else
      ShowWarning("Theme=" + text + " in " + file.FileName +
                  " names no theme (Classic or Modern); the classic pages are written.");
  }
  if (NewerKey(file, "DescriptionFiles")) {
    p.DescriptionFilesText = file.ConfigText("DescriptionFiles", p.DescriptionFilesText);
    // The raw text is kept for writing back, while the paths made from it are taken against the
    // folder of the configuration file, not the source folder.
    p.DescriptionPaths = PathsFrom(p.DescriptionFilesText, p.ConfigPath);
  }
  if (NewerKey(file, "IncludePath")) IncludePathSetting(file);
  if (NewerKey(file, "FailUnder")) FailUnderSetting(file);
}

namespace {

// The time that [Source] records for the file-list entry: the one the run
// saw when it read the file. An entry the run could not read is left out, so
// the next start reads it again; one it did not read itself has the time
// the file has now. False when the entry is left out.
bool RecordedTime(const TReadRecord& record, int index, const std::string& path,
                  TCalendarTime& time) {
  const auto& reads = record.SourceReads;
  // The index is the place in FileList, so SourceReads must follow the same order. The list may be
  // shorter or have an empty place; such a file gets its time from the disk below.
  if (static_cast<size_t>(index) < reads.size() && reads[static_cast<size_t>(index)]) {
    const TSourceRead& read = *reads[static_cast<size_t>(index)];
    // Taking the time seen at reading matters when a file is edited during the run: the recorded
    // time then differs from the file's new one.
    time = read.LastWrite;
    return read.Read;
  }
  return LastWriteTime(Program().settings.SourcePath + path, time);
}

}  // namespace

void SaveSourceSection(const TReadRecord& reads) {
  ProgramState& p = Program();
  TConfigFile file(ConfigFilePath());
  // Writing on after a failed read could replace the user's other sections, so the file is left
  // alone and the failure noted.
  if (!file.ReadError.empty()) {
    NoteFailure("Cannot read " + file.FileName + ": " + file.ReadError +
                ". The run is not recorded; the next start runs it again.");
    return;
  }
  file.SetMode(TConfigMode::Write);
  file.Section = "Source";
  // Old numbered keys must go first: if five files were recorded and three are now, File4 and
  // File5 would otherwise remain.
  file.EraseSection();
  // The path as the user wrote it is preferred, so a relative value does not turn into a full one;
  // the resolved path is used when no such text exists.
  file.ConfigText("SourcePath",
                  p.SourcePathText.empty() ? p.settings.SourcePath : p.SourcePathText);
  file.ConfigText("ResultPath",
                  p.ResultPathText.empty() ? p.settings.ResultPath : p.ResultPathText);
  file.ConfigBool("UseJavaScript", p.settings.UseJavaScript);
  int n = 0;
  int count = static_cast<int>(p.FileList.size());
  for (int i = 0; i < count; ++i) {
    const std::string& path = p.FileList[static_cast<size_t>(i)].Path;
    TCalendarTime t;
    if (!RecordedTime(reads, i, path, t)) continue;
    // Counts the entries written, not the places in the list, so the keys have no gaps: if the
    // second of three files is left out, the third becomes File2 and FileCount is 2.
    ++n;
    file.ConfigText("File" + IntToText(n), path + "," + DateText(t));
  }
  file.ConfigInt("FileCount", n);
  // Include and description files have their own numbering from 1, and their count key is written
  // only when there is at least one; FileCount is written even when it is 0.
  int k = 0;
  for (const auto& [path, time] : reads.IncludedFiles)
    file.ConfigText("Include" + IntToText(++k), RecordedIncludePath(path) + "," + DateText(time));
  if (k > 0) file.ConfigInt("IncludeCount", k);
  int d = 0;
  for (const auto& [path, time] : reads.DescriptionFilesRead)
    file.ConfigText("Description" + IntToText(++d),
                    RecordedIncludePath(path) + "," + DateText(time));
  if (d > 0) file.ConfigInt("DescriptionCount", d);
  TCalendarTime t;
  // The value is the program file's own write time in the DateText form, not a version number;
  // without that time the key is left out.
  if (LastWriteTime(p.ProgramFile, t)) file.ConfigText("FolianthVersion", DateText(t));
  if (!file.Flush())
    NoteFailure("Cannot write " + file.FileName + ": " + file.WriteError +
                ". The run is not recorded; the next start runs it again.");
}

}  // namespace scrivane
