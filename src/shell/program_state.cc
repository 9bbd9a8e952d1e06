#include "shell/program_state.h"

namespace scrivane {

ProgramState& Program() {
  static ProgramState state;
  return state;
}

void ResetProgram() {
  Program() = ProgramState();
}

void KeepUntilExit(std::unique_ptr<Library> library) {
  // Reachable from here to the end, so that no leak checker reports it.
  static Library* kept = nullptr;
  delete kept;
  kept = library.release();
}

void NoteFailure(const std::string& text) {
  ProgramState& p = Program();
  if (p.Failure.empty()) p.Failure = text.empty() ? std::string("Failed.") : text;
}

bool Failed() {
  return !Program().Failure.empty();
}

}  // namespace scrivane
