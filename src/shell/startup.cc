#include "shell/startup.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "shell/config.h"
#include "shell/open_help.h"
#include "shell/progress_window.h"
#include "shell/source_scan.h"
#include "support/config_file.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/program_state.h"
#include "support/text.h"

#ifndef SCRIVANE_VERSION
#define SCRIVANE_VERSION "0"
#endif

namespace scrivane {

StartUpResult StartUp(TApplication* app) {
  ProgramState& p = Program();
  const char separator = platform::PathSeparator();
  StartUpResult result;

  p.ProgramFile = ParamText(0);
  p.FirstParam = ParamText(1);
  std::unique_ptr<TConfigFile> config;
  if (!p.FirstParam.empty() && IsExistingFolder(p.FirstParam)) {
    p.SourcePath = EnsureTrailingChar(p.FirstParam, separator);
    p.ConfigPath = p.SourcePath;
    config = std::make_unique<TConfigFile>(ConfigFilePath());
    config->Section = "Source";
  } else {
    p.ConfigPath = ProgramFolder();
    config = std::make_unique<TConfigFile>(ConfigFilePath());
    config->Section = "Source";
    p.SourcePath = config->ConfigText("SourcePath", p.ConfigPath);
  }
  p.ResultPath = config->ConfigText("ResultPath", p.SourcePath);
  if (p.ResultPath.empty()) p.ResultPath = p.SourcePath;
  if (!p.ResultPath.empty()) p.ResultPath = EnsureTrailingChar(p.ResultPath, separator);
  p.settings.UseJavaScript = config->ConfigBool("UseJavaScript", false);
  config->Section = "Settings";
  p.settings.Subfolders = config->ConfigBool("Subfolders", p.settings.Subfolders);
  config->Section = "Source";

  if (p.SourcePath.empty() || !IsExistingFolder(p.SourcePath)) {
    std::string chosen;
    if (!ChooseFolder("Locate source directory", chosen)) {
      result.Quit = true;
      return result;
    }
    p.SourcePath = chosen;
    config->SetMode(TConfigMode::Write);
    config->ConfigText("SourcePath", p.SourcePath);
    config->SetMode(TConfigMode::Read);
    // An empty "SourcePath" with no "ResultPath" left no result folder; the
    // pages then go beside the chosen sources rather than into the current
    // folder.
    if (p.ResultPath.empty()) p.ResultPath = EnsureTrailingChar(p.SourcePath, separator);
  }
  if (!p.ResultPath.empty()) CreateFolder(p.ResultPath);

  if (!p.SourcePath.empty()) {
    p.SourcePath = EnsureTrailingChar(p.SourcePath, separator);
    BuildFileList();
    if (DetectChanges(*config))
      result.ProgressWindow = CreateProgressWindow(app, SaveSourceSection);
  }
  ReadWriteSettings(*config, false);
  ReadWriteSettings(*config, true);
  return result;  // releasing the configuration file writes it back
}

int RunProgramSequence() {
  if (AnswerInfoRequest(std::cout)) return 0;
  if (const char* log = std::getenv("SCRIVANE_OPEN_LOG"); log != nullptr && log[0] != '\0')
    SetOpenService(RecordingOpenService(log));
  TApplication* app = CreateApplication("Tramel Help generator");
  StartUpResult start = StartUp(app);
  if (start.Quit) return 0;
  if (start.ProgressWindow != nullptr) RunApplication(app);
  OpenHelp();
  return 0;
}

bool AnswerInfoRequest(std::ostream& out) {
  std::string first = ParamText(1);
  if (!ParamText(2).empty() || IsExistingFolder(first)) return false;
  if (first == "--help" || first == "-h") {
    out << UsageText();
    return true;
  }
  if (first == "--version") {
    out << VersionText() << '\n';
    return true;
  }
  return false;
}

std::string VersionText() {
  return std::string("scrivane ") + SCRIVANE_VERSION;
}

const char* UsageText() {
  return "Usage: scrivane [SOURCE_FOLDER | -io | -IndexOnly | PAGE[#ANCHOR] | -noopen]\n"
         "\n"
         "Writes an HTML help site for the Pascal units (*.pas, *.pp) of a source folder\n"
         "and opens it in the web browser. Only a changed library is generated again.\n"
         "\n"
         "  SOURCE_FOLDER   the sources; Scrivane.ini is read from and written to it.\n"
         "                  Without it, Scrivane.ini beside the program names the\n"
         "                  sources (key SourcePath), else the program's folder is used.\n"
         "  -io, -IndexOnly writes only index.htm.\n"
         "  PAGE[#ANCHOR]   opens that page of the result folder instead of index.htm.\n"
         "  -noopen, -no, noopen, no\n"
         "                  does not open the help.\n"
         "PAGE and the no-open words count only as the whole command line after the\n"
         "program name; to use them, name the sources in Scrivane.ini.\n"
         "\n"
         "Scrivane.ini sections: [Source] SourcePath, ResultPath, UseJavaScript, and the\n"
         "files of the last run; [Colors] HLink, VLink, ALink, BgColor, TxColor, HdColor,\n"
         "Class, Name, ReservedWord, String, Comment, Other; [Settings] Title,\n"
         "Subfolders, SpecialChar, UseWebdings.\n"
         "\n"
         "Console controls while the progress line shows: Enter presses the button\n"
         "(Start or Cancel), q closes the window, Ctrl-C closes it before the run and\n"
         "cancels the run while it works.\n"
         "\n"
         "  -h, --help      this text\n"
         "  --version       the version\n";
}

}  // namespace scrivane
