/*
 * Keeps one program-wide state object, built on first use, and a flag that lets only the first
 * failure text since the last reset be stored.
 */
#include "support/program_state.h"

#include <atomic>
#include <mutex>

#include "support/text.h"

namespace scrivane {

namespace {
ProgramState& Instance() {
  static ProgramState state;
  return state;
}

std::mutex failure_mutex;
std::atomic<bool> failed{false};
}  // namespace

ProgramState& Program() {
  return Instance();
}

void ResetProgram() {
  Instance() = ProgramState();
  failed = false;
}

void NoteFailure(const std::string& text) {
  std::lock_guard<std::mutex> lock(failure_mutex);
  if (!failed) {
    Program().Failure = text;
    // Set after the text, so whoever sees Failed() return true finds the text already written.
    failed = true;
  }
}

bool Failed() {
  return failed.load();
}

std::string FileEntryPath(int index) {
  const ProgramState& p = Program();
  if (!p.FileList) return std::string();
  std::string rest = TextFrom(p.FileList->ItemText(index), 2);
  return CutToken(rest, ",");
}

}  // namespace scrivane
