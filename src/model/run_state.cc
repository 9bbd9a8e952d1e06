#include "model/run_state.h"

namespace scrivane {

namespace {
RunState& Instance() {
  static RunState state;
  return state;
}
}  // namespace

RunState& Run() {
  return Instance();
}

void ReleaseRunData() {
  RunState& run = Run();
  // The class tree refers to class items, so it goes first; the unit items
  // are released from the last to the first, each with its whole tree.
  run.ClassTreeRoot.reset();
  while (!run.UnitItems.empty()) run.UnitItems.pop_back();
  run.Glossary.clear();
  run.TopicAnchors.clear();
  run.IncludedFiles.clear();
  run.MissingIncludes.clear();
  run.MissingIncludeIndex.clear();
  run.SourceReads.clear();
  ++run.ItemsVersion;
}

void ResetRun() {
  ReleaseRunData();
  Run().Cancelled = false;
}

}  // namespace scrivane
