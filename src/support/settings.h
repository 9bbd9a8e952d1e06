// The settings of one run as one value: what "Scrivane.ini" and the command
// line say, with the folders the shell settled. The shell reads them and
// passes them down; nothing below it keeps settings of its own.
#pragma once

#include <string>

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

struct Settings {
  TPageColors Colors;
  std::string Title = "Orvik Help";
  bool Subfolders = false;
  char SpecialChar = '*';
  bool UseWebdings = true;
  bool UseJavaScript = false;
  // Only index.htm is written (the command line's "-io" or "-IndexOnly").
  bool IndexOnly = false;
  // The folders, each ending with the path separator once settled.
  std::string SourcePath;
  std::string ResultPath;
  // The date the pages carry: when the progress window was made.
  TCalendarTime GenerationDate;
};

}  // namespace scrivane
