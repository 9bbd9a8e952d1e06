#include "shell/startup.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "model/assembly.h"
#include "pascal/source_unit.h"
#include "shell/command_line.h"
#include "shell/config.h"
#include "shell/open_help.h"
#include "shell/program_state.h"
#include "shell/progress_window.h"
#include "shell/source_scan.h"
#include "shell/summary.h"
#include "support/config_file.h"
#include "support/files.h"
#include "support/folder_lock.h"
#include "support/platform.h"
#include "support/source_reader.h"
#include "support/text.h"
#include "support/warnings.h"
#include "ui/window_backend.h"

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
    // Stopped while waiting: a cancel, not a failure.
    if (platform::StopSignal() != 0)
      p.Cancelled = true;
    else
      NoteFailure(error + ".");
    return false;
  }
  if (!warning.empty()) ShowWarning(warning);
  return true;
}

// A folder documented for the first time gets the settings of a new help:
// a library whose units do not open with classic comments is described by
// the comments it has, every declaration listed. The first run's notice
// tells the choice and how to go back.
void ChooseFirstRunSettings() {
  ProgramState& p = Program();
  DiskSourceReader reader;
  for (const TSourceFile& file : p.FileList)
    if (HasClassicUnitComment(file.Path, p.settings, reader)) return;
  p.settings.ReadComments = true;
  p.settings.DocumentAll = true;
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

  const CommandLineOptions& o = p.Options;
  p.ProgramFile = ParamText(0);
  p.settings.IndexOnly = o.IndexOnly;
  // The paths are held absolute: the recorded folders then mean the same
  // ones wherever the program is started from.
  const bool folder_given = !o.SourceFolder.empty();
  if (folder_given) {
    p.settings.SourcePath = EnsureTrailingChar(AbsoluteFolder(o.SourceFolder), separator);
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
  // A result folder other than the recorded one holds none of the pages the
  // record speaks of: the library is written there whatever changed.
  bool moved = false;
  if (!o.OutputFolder.empty()) {
    std::string output = EnsureTrailingChar(AbsoluteFolder(o.OutputFolder), separator);
    moved = output != p.settings.ResultPath;
    p.settings.ResultPath = output;
    p.ResultPathText.clear();
  }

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
    if (!o.OutputFolder.empty()) break;  // named on the command line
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
  p.Manifest = ReadPageManifest(p.settings.ResultPath);
  // The settings say which sources there are (the description files).
  ReadWriteSettings(*config, false);
  config->Section = "Source";
  BuildFileList();
  bool no_units = p.FileList.empty();
  // A first run chooses what its units call for; the description files are
  // sought only when the library's own comments are read.
  if (p.FirstRun && !no_units) ChooseFirstRunSettings();
  BuildDescriptionList(p.settings.ReadComments || o.ReadComments);
  // A coverage bound needs the coverage: when the last run's list does not
  // hold it, the library is read again.
  const int fail_under = o.FailUnder >= 0 ? o.FailUnder : p.settings.FailUnder;
  const bool coverage_unknown = fail_under >= 0 && !p.Manifest.Coverage;
  if (!no_units && (DetectChanges(*config) || moved || NeedsARun(o) || coverage_unknown)) {
    result.ProgressWindow = CreateProgressWindow(app, SaveSourceSection);
    ProgressWindowEvents().Threads = o.Threads;
  }
  ReadWriteSettings(*config, true);
  if (!config->Flush()) {
    NoteFailure("Cannot write " + config->FileName + ": " + config->WriteError + ".");
    return result;
  }
  // Said on standard output: it tells what was done, not what went wrong;
  // on standard error where the list of undescribed declarations has the
  // output.
  if (p.FirstRun)
    if (std::string notice = FirstRunNotice(p.settings, config->FileName); !notice.empty())
      (o.Undocumented ? std::cerr : std::cout) << notice << std::endl;
  // What the command line says holds for this run only: the file keeps
  // its own settings.
  ApplyCommandLineSettings(o, p.settings);
  if (no_units) {
    NoteFailure(NoUnitsText());
    return result;
  }
  result.Quit = false;
  return result;
}

namespace {

// The end of a start that ran nothing: the help is as the last run left it.
void NothingChanged() {
  ProgramState& p = Program();
  p.Figures = RunFigures();
  p.Figures.End = RunEnd::kNothingChanged;
  p.Figures.PagesUnchanged = static_cast<int>(p.Manifest.Pages.size());
  p.Figures.Coverage = p.Manifest.Coverage;
}

// Below the bound of --fail-under (or FailUnder=), once the help is written:
// said in one line; true then.
bool BelowTheBound() {
  ProgramState& p = Program();
  const std::optional<TCoverage>& coverage = p.Figures.Coverage;
  if (p.settings.FailUnder < 0 || !coverage) return false;
  if (!CoverageBelow(*coverage, p.settings.FailUnder)) return false;
  ShowLine("The help describes " + IntToText(coverage->Described) + " of " +
           IntToText(coverage->Listed) + " declarations (" + CoveragePercentText(*coverage) +
           "), fewer than the " + IntToText(p.settings.FailUnder) + "% asked for.");
  return true;
}

// --undocumented: one line per listed declaration without a description,
// as compilers point at a line, on standard output.
void PrintUndescribed() {
  for (const TUndescribed& u : Program().Undescribed)
    std::cout << (u.File ? *u.File : std::string("?")) << ':' << u.Line << ": " << u.Name << '\n';
  std::cout.flush();
}

}  // namespace

int RunProgramSequence() {
  ProgramState& p = Program();
  std::string error;
  if (!ParseCommandLine(platform::Parameters(), p.Options, error)) {
    ShowLine("scrivane: " + error);
    ShowLine(UsageLine());
    return 2;
  }
  if (p.Options.Help) {
    std::cout << HelpText();
    return 0;
  }
  if (p.Options.Version) {
    std::cout << VersionText() << '\n';
    return 0;
  }
  SetWarningsShown(p.Options.Verbose != Verbosity::kQuiet);
  if (p.Options.Verbose == Verbosity::kQuiet && CurrentWindowBackend().Name == "console")
    SetWindowBackend(ConsoleWindowBackend(false));
  if (const char* log = std::getenv("SCRIVANE_OPEN_LOG"); log != nullptr && log[0] != '\0')
    SetOpenService(RecordingOpenService(log));
  // From here on Ctrl-C and SIGTERM stop the program as Cancel does.
  platform::InstallStopHandlers();
  TApplication* app = CreateApplication("Tramel Help generator");
  StartUpResult start = StartUp(app);
  // The folder dialog cancelled: nothing was started, and nothing is said.
  const bool quiet_end = start.Quit && !Failed() && !p.Cancelled && platform::StopSignal() == 0;
  if (!start.Quit) {
    if (start.ProgressWindow == nullptr) {
      NothingChanged();
    } else {
      // Until the run says otherwise: the window closed before it began.
      p.Figures.End = RunEnd::kCancelled;
      if (platform::StopSignal() == 0) RunApplication(app);
      if (p.Figures.End == RunEnd::kCancelled) p.Cancelled = true;
    }
  }
  if (platform::StopSignal() != 0) p.Cancelled = true;
  if (p.Cancelled && p.Figures.End != RunEnd::kDone) p.Figures.End = RunEnd::kCancelled;
  if (Failed()) p.Figures.End = RunEnd::kFailed;
  const bool below = !Failed() && !p.Cancelled && BelowTheBound();
  if (!start.Quit) OpenHelp();
  p.ResultLock.Release();
  if (p.Options.Undocumented) PrintUndescribed();
  if (Failed()) ShowMessageBox(p.Failure);
  if (!quiet_end) ShowLine(CurrentSummaryLine());
  if (Failed()) return 1;
  // The exit code a shell expects of a program a signal stopped.
  if (int stop = platform::StopSignal(); stop != 0) return 128 + stop;
  return below ? 3 : 0;
}

std::string VersionText() {
  return std::string("scrivane ") + SCRIVANE_VERSION;
}

void ApplyCommandLineSettings(const CommandLineOptions& options, Settings& settings) {
  const char separator = platform::PathSeparator();
  for (const std::string& folder : options.IncludeFolders) {
    std::string absolute = EnsureTrailingChar(AbsoluteFolder(folder), separator);
    auto& folders = settings.IncludeFolders;
    if (std::find(folders.begin(), folders.end(), absolute) == folders.end())
      folders.push_back(absolute);
  }
  if (options.Theme) settings.Theme = *options.Theme;
  if (options.ReadComments) settings.ReadComments = true;
  if (options.DocumentAll) settings.DocumentAll = true;
  if (options.FailUnder >= 0) settings.FailUnder = options.FailUnder;
}

}  // namespace scrivane
