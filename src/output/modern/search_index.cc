// The search index: every documented item as a kind letter and a name,
// compact enough for libraries of a hundred thousand items. The names are
// given once, sorted, each written as the length of the leading part it
// shares with the one before (a character, "0" + length) and the rest; the
// items follow in the library's order, each its kind letter and the number
// of its name in base 32 ("0"-"9", "A"-"V"). An item's unit and class are
// the last unit and class before it: a unit's kind is of depth 0, a
// member's of depth 2, the others of depth 1. Its address is what the
// script derives from the name (the name in lower case, with "_pas.htm",
// "_pp.htm" or ".htm" for a page, as the anchor otherwise) unless the
// entry gives it between "~" signs: a page or an anchor of its own (a
// renamed page, a generic's, a name with other characters).
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/page_names.h"
#include "output/classic/page_files.h"
#include "output/modern/html.h"
#include "output/modern/pages.h"
#include "support/sort.h"
#include "support/text.h"

namespace scrivane {

namespace {

bool IsMember(const TDocItem* item) {
  return item->Parent != nullptr && item->Parent->Kind != ItemKind::kUnit;
}

// The kind letter of an item; scrivane.js has the same table.
char SearchKind(const TDocItem* item) {
  if (IsMember(item)) {
    switch (item->Kind) {
      case ItemKind::kRoutine:
        return 'm';
      case ItemKind::kProperty:
        return BeginsWithOn(item->Name) ? 'e' : 'y';
      default:
        return 'd';
    }
  }
  switch (item->Kind) {
    case ItemKind::kUnit:
      return SameTextAscii(item->FileExt, ".pp") ? 'w' : 'u';
    case ItemKind::kClass: {
      std::string word = ClassKindWord(item);
      if (word == "object") return 'o';
      if (word == "interface") return 'i';
      if (word == "helper") return 'x';
      if (word == "record") return 's';
      return 'c';
    }
    case ItemKind::kRecord:
      return 'r';
    case ItemKind::kType:
      return 't';
    case ItemKind::kConst:
      return SameTextAscii(item->Keyword, "resourcestring") ? 'q' : 'k';
    case ItemKind::kRoutine:
      return 'f';
    case ItemKind::kVar:
      return 'v';
    case ItemKind::kProperty:
      return 'p';
    case ItemKind::kThreadvar:
      return 'h';
    case ItemKind::kNone:
      break;
  }
  return 't';
}

// The address the script derives from a name: the name in lower case, for
// names of the characters addresses keep as they are; none for others.
bool Derived(std::string_view name, std::string& lower) {
  lower.clear();
  for (char c : name) {
    bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '_' || c == '.' || c == '#' || c == '-';
    if (!kept) return false;
    lower += LowerChar(c);
  }
  return true;
}

// The page or anchor of the item where the script would derive another.
std::string OwnAddress(const TDocItem* item, char kind) {
  std::string derived;
  bool has_page = item->Kind == ItemKind::kUnit || item->Kind == ItemKind::kClass;
  std::string actual = has_page ? PageName(item) : LinkName(item->Name);
  if (Derived(item->Name, derived)) {
    if (kind == 'u') derived += "_pas.htm";
    if (kind == 'w') derived += "_pp.htm";
    if (item->Kind == ItemKind::kClass) derived += ".htm";
    if (derived == actual) return std::string();
  }
  return actual;
}

struct Entry {
  char kind;
  std::string name;  // in UTF-8
  std::string address;
};

void Collect(const TDocItem* item, std::vector<Entry>& entries) {
  char kind = SearchKind(item);
  entries.push_back({kind, ToUtf8(item->Name), OwnAddress(item, kind)});
  for (const auto& child : item->Children) Collect(child.get(), entries);
}

// The text as the body of a script's string literal in double quotes.
std::string ScriptString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (u < 0x20) {
      out += "\\u00" + IntToHexText(u, 2);
    } else {
      out += c;
    }
  }
  return out;
}

void AppendBase32(std::string& out, size_t value) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
  char digits[16];
  int n = 0;
  do {
    digits[n++] = kDigits[value % 32];
    value /= 32;
  } while (value > 0);
  while (n > 0) out += digits[--n];
}

// The most of a leading part a name shares with the one before that the
// index gives: one character says it.
constexpr size_t kMaxShared = 70;

}  // namespace

std::string ModernSearchIndex(const Library& library) {
  std::vector<Entry> entries;
  for (const auto& unit : library.Units) Collect(unit.get(), entries);

  std::vector<std::string_view> names;
  names.reserve(entries.size());
  for (const Entry& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end(),
            [](std::string_view a, std::string_view b) { return CompareBytes(a, b) < 0; });
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::unordered_map<std::string_view, size_t> number;
  number.reserve(names.size());
  std::string name_text;
  std::string_view before;
  for (size_t i = 0; i < names.size(); ++i) {
    std::string_view name = names[i];
    number.emplace(name, i);
    // The shared part ends before the first byte above 127, so that its
    // length counts the same in bytes and in the script's characters.
    size_t shared = 0;
    while (shared < kMaxShared && shared < name.size() && shared < before.size() &&
           name[shared] == before[shared] && static_cast<unsigned char>(name[shared]) < 0x80)
      ++shared;
    if (i > 0) name_text += '\n';
    name_text += static_cast<char>('0' + shared);
    name_text.append(name.substr(shared));
    before = name;
  }
  std::string entry_text;
  entry_text.reserve(entries.size() * 5);
  for (const Entry& e : entries) {
    entry_text += e.kind;
    AppendBase32(entry_text, number[e.name]);
    if (!e.address.empty()) entry_text += "~" + e.address + "~";
  }
  return "// The search index of this help, read by scrivane.js.\n"
         "scrivaneSearchIndex(\"" +
         ScriptString(name_text) + "\",\n\"" + ScriptString(entry_text) + "\");\n";
}

}  // namespace scrivane
