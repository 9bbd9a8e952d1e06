// Program-wide state: the settings of the configuration file and the paths
// and file list settled at start-up. One instance, reachable through
// Program(); tests reset it with ResetProgram().
#pragma once

#include <memory>
#include <string>

#include "support/calendar_time.h"
#include "support/file_list.h"
#include "support/folder_lock.h"
#include "support/text_list.h"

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
};

struct ProgramState {
  Settings settings;
  std::string ProgramFile;
  std::string FirstParam;
  std::string ConfigPath;  // ends with the path separator
  std::string SourcePath;  // ends with the path separator once start-up is done
  std::string ResultPath;  // ends with the path separator once start-up is done
  // The unit files of the source folder; empty when none were found or no
  // source folder was settled.
  TFileList FileList;
  // Local date and time when the progress window was created.
  TCalendarTime GenerationDate;
  // How [Source] records SourcePath and ResultPath when not as the paths
  // themselves: a relative value of Scrivane.ini, read against the file's
  // folder, is written back as it was (with a trailing separator). Empty
  // otherwise.
  std::string SourcePathText;
  std::string ResultPathText;
  // The lock of the result folder, held from start-up until the help is
  // about to be opened.
  TFolderLock ResultLock;
  // The first failure that ends the program: a file or folder that could not
  // be written or made, with the system's reason. Empty when none; the
  // program then exits with code 1 after showing it.
  std::string Failure;
};

ProgramState& Program();
void ResetProgram();

// Keeps the first failure; later ones are consequences of it. Both may be
// called from any thread (pages are written on several); Failure is set
// only here.
void NoteFailure(const std::string& text);
bool Failed();

}  // namespace scrivane
