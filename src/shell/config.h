// The configuration file "Scrivane.ini": the [Colors] and [Settings]
// sections moved between the program-wide settings and the file, and the
// [Source] section that a completed generation run records.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/assembly.h"
#include "support/config_file.h"
#include "support/settings.h"

namespace scrivane {

inline constexpr std::string_view kConfigFileName = "Scrivane.ini";

// Full path of the configuration file: ConfigPath + "Scrivane.ini".
std::string ConfigFilePath();

// One colour key. The default is the current colour normalised (its
// hexadecimal value as at least six upper-case digits); reading takes the
// file's text unchanged, writing stores the default and keeps it.
void ColorSetting(TConfigFile& file, std::string_view key, std::string& colour);

// Moves [Colors] and [Settings] between the settings and the file; the
// file's mode is set from `writing`. The keys newer than the classic ones
// (ReadComments, DocumentAll, Theme, IncludePath, FailUnder) are written
// back only where the file has them, or on a first run: an existing file
// keeps its bytes and its meaning. IncludePath is written back as it was
// written; a folder it names that is not there is told and left out.
void ReadWriteSettings(TConfigFile& file, bool writing);

// The folders of an IncludePath value: separated by ";", each relative to
// `base` (the file's folder) or absolute, ending with the separator, each
// once, in order.
std::vector<std::string> IncludeFoldersFrom(std::string_view text, const std::string& base);

// The line a first run shows once it has written a new Scrivane.ini: the
// settings it gave values a classic help did not have, and how to switch
// each back; empty when there are none.
std::string FirstRunNotice(const Settings& settings, const std::string& config_file);

// The text of a theme as Scrivane.ini writes it, and back (none: no theme).
std::string ThemeText(PageTheme theme);
std::optional<PageTheme> ThemeFromText(std::string_view text);

// Rewrites [Source] from scratch: the paths (a relative value of the file as
// it was written), UseJavaScript, one File key per source file with the time
// it had when the run read it (a file the run could not read is left out),
// FileCount, one Include key per include file the run read (its path and the
// time it had when read) with IncludeCount when there are any, so one
// Description key per description file and example file with
// DescriptionCount, and FolianthVersion. A file that cannot be read or written is noted as the
// program's failure (NoteFailure).
void SaveSourceSection(const TReadRecord& reads);

// An include file's path as recorded (a description file's too): relative
// to SourcePath when it lies in the source folder, else in full; and back.
std::string RecordedIncludePath(const std::string& path);
std::string IncludeFilePath(const std::string& recorded);

}  // namespace scrivane
