#include "render/page_names.h"

#include <unordered_map>
#include <vector>

#include "model/run_state.h"
#include "render/links.h"
#include "support/platform.h"
#include "support/text.h"
#include "support/warnings.h"

namespace scrivane {

namespace {

struct PageRegistry {
  bool Built = false;
  // By the name in lower case (names that differ only in letter case are
  // one file where letter case is not told apart): who has it, for messages.
  std::unordered_map<std::string, std::string> Taken;
  std::unordered_map<const TDocItem*, std::string> Renamed;
  // Title and lines of each sample page -> its name.
  std::unordered_map<std::string, std::string> Samples;
  // The unit and class pages given names of their own, and what the first
  // of them is told with.
  int Renamings = 0;
  std::string FirstRenaming;
};

PageRegistry& Registry() {
  static PageRegistry registry;
  return registry;
}

// The file names of one page set: a class has its frameset and three frames.
std::vector<std::string> SetNames(const std::string& name, bool frames) {
  if (!frames) return {name};
  return {name, "top_" + name, "left_" + name, "main_" + name};
}

// The first name of the set that cannot be given out, with the reason; false
// when every name is free.
bool Blocked(const std::vector<std::string>& names, std::string& why) {
  const PageRegistry& r = Registry();
  for (const std::string& n : names) {
    auto taken = r.Taken.find(LowerText(n));
    if (taken != r.Taken.end()) {
      why = "Page name " + n + " is taken by " + taken->second;
      return true;
    }
    if (platform::IsDeviceFileName(n)) {
      why = "Page name " + n + " is a device name on this system";
      return true;
    }
  }
  return false;
}

void Take(const std::vector<std::string>& names, const std::string& who) {
  for (const std::string& n : names) Registry().Taken.emplace(LowerText(n), who);
}

// The name with "-" and the number before its extension.
std::string Numbered(const std::string& name, int number) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) dot = name.size();
  return name.substr(0, dot) + "-" + IntToText(number) + name.substr(dot);
}

// The name, or the first numbered one whose whole set is free; takes it.
// `why` tells why the name itself could not be given.
std::string Claim(const std::string& name, bool frames, const std::string& who, std::string& why) {
  if (!Blocked(SetNames(name, frames), why)) {
    Take(SetNames(name, frames), who);
    return name;
  }
  std::string ignored;
  for (int number = 2;; ++number) {
    std::string candidate = Numbered(name, number);
    if (Blocked(SetNames(candidate, frames), ignored)) continue;
    Take(SetNames(candidate, frames), who);
    return candidate;
  }
}

void ClaimItem(const TDocItem* item, bool frames, const std::string& who) {
  PageRegistry& r = Registry();
  std::string own = PageName(item);
  std::string why;
  std::string given = Claim(own, frames, who, why);
  if (given == own) return;
  r.Renamed.emplace(item, given);
  if (r.Renamings++ == 0) r.FirstRenaming = why + "; " + who + " is written as " + given;
}

}  // namespace

void BuildPageNames() {
  ClearPageNames();
  PageRegistry& r = Registry();
  Take({"index.htm"}, "the index page");
  Take({"bat.htm"}, "the launcher page");
  for (const auto& unit : Run().UnitItems) {
    ClaimItem(unit.get(), false, "the page of unit " + unit->Name);
    for (const auto& child : unit->Children)
      if (child->Kind == ItemKind::kClass)
        ClaimItem(child.get(), true, "the class " + child->Name + " of unit " + unit->Name);
  }
  r.Built = true;
  // One line, however many: a library with a unit of one name per target
  // (one folder each) has thousands of such pages.
  if (r.Renamings == 1) ShowWarning(r.FirstRenaming + ".");
  if (r.Renamings == 2)
    ShowWarning(r.FirstRenaming + " (and 1 more page has a name of its own for the same reason).");
  if (r.Renamings > 2)
    ShowWarning(r.FirstRenaming + " (and " + IntToText(r.Renamings - 1) +
                " more pages have names of their own for the same reason).");
}

void ClearPageNames() {
  Registry() = PageRegistry();
}

const std::string* RenamedPage(const TDocItem* item) {
  const PageRegistry& r = Registry();
  if (r.Renamed.empty()) return nullptr;
  auto found = r.Renamed.find(item);
  return found == r.Renamed.end() ? nullptr : &found->second;
}

std::string SamplePageName(const std::string& name, const std::string& title,
                           const TTextList& lines) {
  PageRegistry& r = Registry();
  if (!r.Built) return name;
  std::string key = title + '\n' + lines.JoinedText();
  auto known = r.Samples.find(key);
  if (known != r.Samples.end()) return known->second;
  std::string why;
  std::string given = Claim(name, false, "the sample page \"" + title + "\"", why);
  r.Samples.emplace(std::move(key), given);
  return given;
}

}  // namespace scrivane
