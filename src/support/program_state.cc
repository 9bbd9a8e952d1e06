#include "support/program_state.h"

#include "support/text.h"

namespace scrivane {

namespace {
ProgramState& Instance() {
  static ProgramState state;
  return state;
}
}  // namespace

ProgramState& Program() {
  return Instance();
}

void ResetProgram() {
  Instance() = ProgramState();
}

void NoteFailure(const std::string& text) {
  if (Program().Failure.empty()) Program().Failure = text;
}

std::string FileEntryPath(int index) {
  const ProgramState& p = Program();
  if (!p.FileList) return std::string();
  std::string rest = TextFrom(p.FileList->ItemText(index), 2);
  return CutToken(rest, ",");
}

}  // namespace scrivane
