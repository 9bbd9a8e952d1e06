/*
 * Builds the one state on first use through a local static, with an atomic flag beside it that
 * answers Failed() without a lock.
 */
#include "support/program_state.h"

#include <atomic>
#include <mutex>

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
    // Stored before the flag, so Failed() turns true only once the text is complete.
    Program().Failure = text;
    failed = true;
  }
}

bool Failed() {
  return failed.load();
}

}  // namespace scrivane
