#include "shell/startup.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "pascal/source_unit.h"
#include "shell/config.h"
#include "shell/open_help.h"
#include "shell/program_state.h"
#include "shell/progress_window.h"
#include "shell/source_scan.h"
#include "support/config_file.h"
#include "support/files.h"
#include "support/folder_lock.h"
#include "support/platform.h"
#include "support/text.h"
#include "support/warnings.h"

#ifndef SCRIVANE_VERSION
#define SCRIVANE_VERSION "0"
#endif

namespace scrivane {

namespace {

std::unique_ptr<TConfigFile> OpenConfig() {
  auto config = std::make_unique<TConfigFile>(ConfigFilePath());
  config->Section = "Source";
  if (!config->ReadError.empty())
    NoteFailure("Cannot read " + config->FileName + ": " + config->ReadError +
                ". It is left as it is.");
  return config;
}

// A folder named in Scrivane.ini: a relative value means a folder beside the
// file, wherever the program is started from, and is recorded again as it
// was written (into `text`); an absolute one stays as it is.
std::string FolderFromConfig(const std::string& value, std::string& text) {
  std::string folder = FolderRelativeTo(value, Program().ConfigPath);
  text = folder == value ? std::string() : EnsureTrailingChar(value, platform::PathSeparator());
  return folder;
}

// The result folder named by [Source] (read mode), ending with the
// separator; the source folder as first settled when the key is missing or
// empty.
std::string ResultFolderFrom(TConfigFile& config, const std::string& source) {
  ProgramState& p = Program();
  std::string value = config.ConfigText("ResultPath", source);
  std::string folder = value.empty() ? source : FolderFromConfig(value, p.ResultPathText);
  if (value.empty()) p.ResultPathText.clear();
  return folder.empty() ? folder : EnsureTrailingChar(folder, platform::PathSeparator());
}

// Creates the result folder and takes its lock (waiting, with a message,
// while another run holds it); false with the failure noted.
bool LockResultFolder() {
  ProgramState& p = Program();
  std::string reason;
  if (!CreateFolder(p.settings.ResultPath, &reason)) {
    NoteFailure("Cannot create the result folder " + p.settings.ResultPath + ": " + reason + ".");
    return false;
  }
  auto on_wait = [&p] {
    ShowWarning("Another run of Scrivane is writing " + p.settings.ResultPath +
                "; waiting for it to end.");
  };
  std::string error;
  std::string warning;
  if (!LockFolder(p.settings.ResultPath, p.ResultLock, on_wait, error, warning)) {
    NoteFailure(error + ".");
    return false;
  }
  if (!warning.empty()) ShowWarning(warning);
  return true;
}

std::string NoUnitsText() {
  const ProgramState& p = Program();
  std::string where = p.settings.Subfolders
                          ? " or its subfolders"
                          : " (Subfolders=1 in Scrivane.ini searches its subfolders too)";
  return "No Pascal units (" + std::string(kUnitFilePatterns) + ") in " + p.settings.SourcePath +
         where + "; nothing is generated or opened.";
}

}  // namespace

StartUpResult StartUp(TApplication* app) {
  ProgramState& p = Program();
  const char separator = platform::PathSeparator();
  StartUpResult result;
  result.Quit = true;  // until start-up has gone through

  p.ProgramFile = ParamText(0);
  p.FirstParam = ParamText(1);
  p.settings.IndexOnly = IsOneOf(p.FirstParam, {"-IndexOnly", "-io"});
  // The paths are held absolute: the recorded folders then mean the same
  // ones wherever the program is started from.
  const bool folder_given = !p.FirstParam.empty() && IsExistingFolder(p.FirstParam);
  if (folder_given) {
    p.settings.SourcePath = EnsureTrailingChar(AbsoluteFolder(p.FirstParam), separator);
    p.ConfigPath = p.settings.SourcePath;
  } else {
    p.ConfigPath = ProgramFolder();
  }
  // A first reading says where the result folder is, whose lock then guards
  // the rest of the start, the run and the file's writes.
  p.FirstRun = !IsExistingFile(ConfigFilePath());
  // A new help gets the modern pages; an existing Scrivane.ini without the
  // key keeps the classic ones.
  if (p.FirstRun) p.settings.Theme = PageTheme::kModern;
  std::unique_ptr<TConfigFile> config = OpenConfig();
  if (Failed()) return result;
  if (!folder_given)
    p.settings.SourcePath =
        FolderFromConfig(config->ConfigText("SourcePath", p.ConfigPath), p.SourcePathText);
  // The dialog below does not move the result folder settled here.
  const std::string source_read = p.settings.SourcePath;
  p.settings.ResultPath = ResultFolderFrom(*config, source_read);

  std::string chosen;
  if (p.settings.SourcePath.empty() || !IsExistingFolder(p.settings.SourcePath)) {
    if (!ChooseFolder("Locate source directory", chosen)) return result;
    p.settings.SourcePath = AbsoluteFolder(chosen);
    p.SourcePathText.clear();
    // An empty "SourcePath" with no "ResultPath" left no result folder; the
    // pages then go beside the chosen sources rather than into the current
    // folder.
    if (p.settings.ResultPath.empty())
      p.settings.ResultPath = EnsureTrailingChar(p.settings.SourcePath, separator);
  }

  // Under the lock the file is read again: another run may have changed it
  // while this one waited. Should the result folder named there have changed
  // too, that folder is locked instead.
  for (int tries = 0;; ++tries) {
    if (!LockResultFolder()) return result;
    config = OpenConfig();
    if (Failed()) return result;
    std::string named = ResultFolderFrom(*config, source_read);
    if (named.empty() || named == p.settings.ResultPath) break;
    if (tries == 3) {
      NoteFailure("The result folder named in " + config->FileName + " keeps changing.");
      return result;
    }
    p.ResultLock.Release();
    p.settings.ResultPath = named;
  }
  if (!chosen.empty()) {
    config->SetMode(TConfigMode::Write);
    config->ConfigText("SourcePath", p.settings.SourcePath);
    if (!config->Flush()) {
      NoteFailure("Cannot write " + config->FileName + ": " + config->WriteError + ".");
      return result;
    }
    config->SetMode(TConfigMode::Read);
  }
  p.settings.UseJavaScript = config->ConfigBool("UseJavaScript", false);
  config->Section = "Settings";
  p.settings.Subfolders = config->ConfigBool("Subfolders", p.settings.Subfolders);
  config->Section = "Source";
  // What a run that was killed left of its replacing writes.
  RemoveStaleTemporaryFiles(p.settings.ResultPath);
  if (p.ConfigPath != p.settings.ResultPath) RemoveStaleTemporaryFiles(p.ConfigPath);

  p.settings.SourcePath = EnsureTrailingChar(p.settings.SourcePath, separator);
  BuildFileList();
  bool no_units = p.FileList.empty();
  if (!no_units && DetectChanges(*config))
    result.ProgressWindow = CreateProgressWindow(app, SaveSourceSection);
  ReadWriteSettings(*config, false);
  ReadWriteSettings(*config, true);
  if (!config->Flush()) {
    NoteFailure("Cannot write " + config->FileName + ": " + config->WriteError + ".");
    return result;
  }
  // Said on standard output: it tells what was done, not what went wrong.
  if (p.FirstRun)
    if (std::string notice = FirstRunNotice(p.settings, config->FileName); !notice.empty())
      std::cout << notice << std::endl;
  if (no_units) {
    NoteFailure(NoUnitsText());
    return result;
  }
  result.Quit = false;
  return result;
}

int RunProgramSequence() {
  if (AnswerInfoRequest(std::cout)) return 0;
  if (const char* log = std::getenv("SCRIVANE_OPEN_LOG"); log != nullptr && log[0] != '\0')
    SetOpenService(RecordingOpenService(log));
  TApplication* app = CreateApplication("Tramel Help generator");
  StartUpResult start = StartUp(app);
  if (!start.Quit) {
    if (start.ProgressWindow != nullptr) RunApplication(app);
    OpenHelp();
  }
  Program().ResultLock.Release();
  if (!Failed()) return 0;
  ShowMessageBox(Program().Failure);
  return 1;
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
