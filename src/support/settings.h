// The settings of one run as one value: what "Scrivane.ini" and the command
// line say, with the folders the shell settled. The shell reads them and
// passes them down; nothing below it keeps settings of its own.
#pragma once

#include <string>
#include <vector>

#include "support/calendar_time.h"

namespace scrivane {

// The twelve page colours: hexadecimal RGB texts without "#".
struct TPageColors {
  std::string HLink = "008080";
  std::string VLink = "008000";
  std::string ALink = "808000";
  std::string BgColor = "FFFFEF";
  std::string TxColor = "000000";
  std::string HdColor = "FF8080";
  std::string Class = "808000";
  std::string Name = "800080";
  std::string ReservedWord = "800000";
  std::string String = "A08020";
  std::string Comment = "004000";
  std::string Other = "008080";
};

// The pages a help is written as.
enum class PageTheme : unsigned char {
  kClassic,  // the pages of the classic help: frames and font tags
  kModern,   // HTML5 pages with one style sheet, search and dark mode
};

struct Settings {
  TPageColors Colors;
  std::string Title = "Orvik Help";
  bool Subfolders = false;
  char SpecialChar = '*';
  bool UseWebdings = true;
  bool UseJavaScript = false;
  // Beyond the classic help; the classic value is the default, so that a
  // Scrivane.ini without the key keeps its pages. The comments the library
  // already has describe it (not only "{*" comments after declarations);
  // every declaration is listed, described or not; the theme of the pages;
  // the folders where include files are looked for besides the source
  // folder (absolute, each ending with the separator); the share of
  // declarations that must be described, in percent (-1: none asked).
  bool ReadComments = false;
  bool DocumentAll = false;
  PageTheme Theme = PageTheme::kClassic;
  std::vector<std::string> IncludeFolders;
  int FailUnder = -1;
  // The description files (fpdoc XML) the run reads when ReadComments is
  // on, as absolute paths: those below the source folder and those the
  // DescriptionFiles key names (its folders listed), settled by the shell.
  std::vector<std::string> DescriptionFiles;
  // Only index.htm is written (the command line's "-io" or "-IndexOnly").
  bool IndexOnly = false;
  // The folders, each ending with the path separator once settled.
  std::string SourcePath;
  std::string ResultPath;
  // The date the pages carry: when the progress window was made.
  TCalendarTime GenerationDate;
};

}  // namespace scrivane
