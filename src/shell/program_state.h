// The program's state, which the shell alone keeps: the command line, the
// settings of the configuration file and the command line, the paths and the file list
// settled at start-up, the result folder's lock and the first failure. One
// instance, reachable through Program(); tests reset it with ResetProgram().
// The layers below the shell are handed what they need as values.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "model/coverage.h"
#include "model/library.h"
#include "shell/command_line.h"
#include "shell/page_manifest.h"
#include "shell/summary.h"
#include "support/file_list.h"
#include "support/folder_lock.h"
#include "support/settings.h"

namespace scrivane {

struct ProgramState {
  Settings settings;  // SourcePath, ResultPath and GenerationDate included
  std::string ProgramFile;
  // The command line, read before anything else.
  CommandLineOptions Options;
  std::string ConfigPath;  // ends with the path separator
  // No Scrivane.ini was there at the start: the settings newer than the
  // classic ones take the values a new help gets, and are written down.
  bool FirstRun = false;
  // The unit files of the source folder; empty when none were found or no
  // source folder was settled.
  TFileList FileList;
  // How [Source] records SourcePath and ResultPath when not as the paths
  // themselves: a relative value of Scrivane.ini, read against the file's
  // folder, is written back as it was (with a trailing separator). Empty
  // otherwise.
  std::string SourcePathText;
  std::string ResultPathText;
  // The DescriptionFiles key of [Settings] as written (it is written back so)
  // and the files and folders it names, ";" between them, each taken against
  // the folder of Scrivane.ini when relative.
  std::string DescriptionFilesText;
  std::vector<std::string> DescriptionPaths;
  // The IncludePath key of [Settings] as written (its folders, separated by
  // ";", relative to the file's folder or absolute), written back so.
  std::string IncludePathText;
  // The lock of the result folder, held from start-up until the help is
  // about to be opened.
  TFolderLock ResultLock;
  // The run was cancelled: nothing is opened.
  bool Cancelled = false;
  // The first failure that ends the program: a file or folder that could not
  // be read, written or made, with the system's reason. Empty when none; the
  // program then exits with code 1 after showing it.
  std::string Failure;
  // When the program started, and what its run did, for the summary line.
  std::chrono::steady_clock::time_point Started = std::chrono::steady_clock::now();
  RunFigures Figures;
  // The declarations of the run's library without a description.
  std::vector<TUndescribed> Undescribed;
  // The pages the program wrote into the result folder, as the last run
  // listed them (read at start-up, under the lock) and then this run.
  PageManifest Manifest;
};

ProgramState& Program();
void ResetProgram();

// Keeps the library of the last run until the process ends, never freed:
// the system takes the memory of hundreds of thousands of items back at
// once, where freeing them one by one would cost a second on a large
// library. A later run in the same process frees the one kept before.
void KeepUntilExit(std::unique_ptr<Library> library);

// Keeps the first failure; later ones are consequences of it.
void NoteFailure(const std::string& text);
bool Failed();

}  // namespace scrivane
