#include "model/page_names.h"

#include <cstdint>

#include "support/platform.h"
#include "support/text.h"

namespace scrivane {

std::string LinkName(std::string_view name) {
  std::string spelt;
  spelt.reserve(name.size());
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    // "-" stays, so that a name spelt once is spelt the same again.
    bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '_' || c == '.' || c == '#' || c == '-';
    if (kept)
      spelt += c;
    else
      spelt += "-" + IntToHexText(byte, 2);
  }
  return LowerText(spelt);
}

std::vector<std::string> TypeParamNames(const std::string& params) {
  // Names separated by "," or ";" at the outer level; a constraint after ":"
  // runs to the next ";".
  std::vector<std::string> names;
  int depth = 0;
  bool in_constraint = false;
  bool in_name = false;  // the characters read belong to the last name
  for (char c : params) {
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      --depth;
    } else if (depth != 1 || c <= ' ') {
      // inside a constraint's own arguments, or a blank
    } else if (c == ';') {
      in_constraint = false;
      in_name = false;
    } else if (c == ':') {
      in_constraint = true;
    } else if (c == ',') {
      in_name = in_name && in_constraint;
    } else if (!in_constraint) {
      if (!in_name) names.emplace_back();
      names.back() += c;
      in_name = true;
    }
  }
  return names;
}

namespace {

int TypeParamCount(const std::string& params) {
  return static_cast<int>(TypeParamNames(params).size());
}

// The file names of one page set: a class has its frameset and three frames.
std::vector<std::string> SetNames(const std::string& name, bool frames) {
  if (!frames) return {name};
  return {name, "top_" + name, "left_" + name, "main_" + name};
}

// The name with "-" and the number before its extension.
std::string Numbered(const std::string& name, int number) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) dot = name.size();
  return name.substr(0, dot) + "-" + IntToText(number) + name.substr(dot);
}

// The 64-bit FNV-1a hash of the text: the same on every platform and run.
uint64_t StableHash(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The longest prefix of a page set's names ("left_", "main_").
constexpr size_t kLongestSetPrefix = 5;

// The name, cut to fit `room` bytes when it is longer: the beginning of its
// stem, "-" and 16 hexadecimal digits of the whole stem's hash, then its
// extension, so that the same name is always cut the same way and two
// names that begin alike still differ.
std::string Fitted(const std::string& name, size_t room) {
  if (name.size() <= room) return name;
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) dot = name.size();
  const std::string ext = name.substr(dot);
  const std::string stem = name.substr(0, dot);
  uint64_t hash = StableHash(stem);
  std::string suffix = "-" + IntToHexText(static_cast<uint32_t>(hash >> 32), 8) +
                       IntToHexText(static_cast<uint32_t>(hash), 8);
  size_t keep = room > ext.size() + suffix.size() ? room - ext.size() - suffix.size() : 0;
  return stem.substr(0, keep) + LowerText(suffix) + ext;
}

}  // namespace

std::string OwnPageName(const TDocItem* item) {
  if (item == nullptr) return std::string();
  std::string name;
  if (item->Parent == nullptr) {
    name = item->Name + "_" + item->FileExt.substr(1) + ".htm";
  } else if (item->Kind == ItemKind::kClass) {
    // A generic class's page carries the count of its type parameters, so
    // that TList<T> and a plain TList have pages of their own.
    name = item->Name;
    if (!item->TypeParams.empty()) name += "_" + IntToText(TypeParamCount(item->TypeParams));
    name += ".htm";
  } else {
    return PageName(item->Parent) + "#" + AnchorName(item);
  }
  return LinkName(name);
}

std::string AnchorName(const TDocItem* item) {
  return item->Anchor.empty() ? LinkName(item->Name) : item->Anchor;
}

void NameAnchors(TDocItem* unit) {
  std::unordered_map<std::string, const TDocItem*> first;
  for (const auto& child : unit->Children) {
    child->Anchor.clear();
    auto [known, added] = first.emplace(child->Name, child.get());
    if (added) continue;
    int count = TypeParamCount(child->TypeParams);
    if (count != TypeParamCount(known->second->TypeParams))
      child->Anchor = LinkName(child->Name + "_" + IntToText(count));
  }
}

std::string PageName(const TDocItem* item) {
  if (item == nullptr) return std::string();
  if (!item->PageFile.empty()) return item->PageFile;
  return OwnPageName(item);
}

std::string FittedPageName(const std::string& name, bool frames) {
  return Fitted(name, kMaxPageFileName - (frames ? kLongestSetPrefix : 0));
}

std::string SampleFileName(const std::string& title) {
  std::string name;
  for (char c : title) {
    bool kept = c == '+' || c == '-' || c == '_' || (c >= '0' && c <= '9') ||
                (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (kept) name += c;
  }
  return name.empty() ? std::string("sample") : name;
}

PageNameRegistry::PageNameRegistry() {
  Take({"index.htm"}, "the index page");
  Take({"bat.htm"}, "the launcher page");
}

bool PageNameRegistry::Blocked(const std::vector<std::string>& names, std::string& why) const {
  for (const std::string& n : names) {
    auto taken = taken_.find(LowerText(n));
    if (taken != taken_.end()) {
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

void PageNameRegistry::Take(const std::vector<std::string>& names, const std::string& who) {
  for (const std::string& n : names) taken_.emplace(LowerText(n), who);
}

std::string PageNameRegistry::Claim(const std::string& name, bool frames, const std::string& who,
                                    std::string& why) {
  // Every file of the set, its prefix and number included, stays within
  // the longest name a file system takes.
  const size_t room = kMaxPageFileName - (frames ? kLongestSetPrefix : 0);
  const std::string own = Fitted(name, room);
  if (!Blocked(SetNames(own, frames), why)) {
    Take(SetNames(own, frames), who);
    return own;
  }
  std::string ignored;
  for (int number = 2;; ++number) {
    std::string candidate = Numbered(Fitted(name, room - 1 - IntToText(number).size()), number);
    if (Blocked(SetNames(candidate, frames), ignored)) continue;
    Take(SetNames(candidate, frames), who);
    return candidate;
  }
}

void PageNameRegistry::ClaimItem(TDocItem* item, bool frames, const std::string& who) {
  std::string own = OwnPageName(item);
  std::string why;
  item->PageFile = Claim(own, frames, who, why);
  // A name only cut to fit is its own name still: nothing to tell.
  if (item->PageFile == FittedPageName(own, frames)) return;
  if (renamings_++ == 0) first_renaming_ = why + "; " + who + " is written as " + item->PageFile;
}

std::string PageNameRegistry::ClaimSample(const std::string& name, const std::string& title,
                                          const TTextList& lines) {
  std::string key = title + '\n' + lines.JoinedText();
  auto known = samples_.find(key);
  if (known != samples_.end()) return known->second;
  std::string why;
  std::string given = Claim(name, false, "the sample page \"" + title + "\"", why);
  samples_.emplace(std::move(key), given);
  return given;
}

std::string PageNameRegistry::RenamingWarning() const {
  if (renamings_ == 0) return std::string();
  if (renamings_ == 1) return first_renaming_ + ".";
  if (renamings_ == 2)
    return first_renaming_ + " (and 1 more page has a name of its own for the same reason).";
  return first_renaming_ + " (and " + IntToText(renamings_ - 1) +
         " more pages have names of their own for the same reason).";
}

}  // namespace scrivane
