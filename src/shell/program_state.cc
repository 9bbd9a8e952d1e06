#include "shell/program_state.h"

namespace scrivane {

ProgramState& Program() {
  static ProgramState state;
  return state;
}

void ResetProgram() {
  Program() = ProgramState();
}

void NoteFailure(const std::string& text) {
  ProgramState& p = Program();
  if (p.Failure.empty()) p.Failure = text.empty() ? std::string("Failed.") : text;
}

bool Failed() {
  return !Program().Failure.empty();
}

}  // namespace scrivane
