// The one way the generation run puts files into the result folder: where a
// file goes (never outside the folder), SavePageIfChanged for pages, and
// WriteResultFile under it, which replaces each file in one step and ends
// the run at the first file that cannot be written.
#pragma once

#include <string>
#include <string_view>

#include "support/text_list.h"

namespace scrivane {

// ResultPath + file_name, or the empty text when the name could leave the
// result folder (it holds a path separator, a drive colon, "..", a control
// character) or is empty. Names made from Pascal identifiers always pass.
std::string ResultFilePath(const std::string& file_name);

// Writes the page unless the file holds the same lines (lines holding
// "<font face=\"Comic" do not count as differences). Only a regular file of
// its own counts as holding them: a link or anything else in the page's
// place is replaced.
void SavePageIfChanged(const TTextList& page, const std::string& path);
// Saves the page as ResultPath + file_name through SavePageIfChanged; a name
// refused by ResultFilePath is told on standard error and not written.
void SaveResultPage(const TTextList& page, const std::string& file_name);

// Replaces the file with the bytes in one step (platform::ReplaceWholeFile).
// When that fails the failure is noted ("Cannot write <path>: <reason>. ...",
// NoteFailure), which ends the run; once a failure is noted nothing more is
// written. True when the file was written.
bool WriteResultFile(const std::string& path, std::string_view bytes);

}  // namespace scrivane
