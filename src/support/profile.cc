/*
 * Parses profile text into sections of verbatim lines, answers lookups through lower-case indexes,
 * and edits single lines in place. ParseProfile fills the vectors and both indexes; lookups go
 * from section_index to a section, then through its keys to a line, which is split again to get
 * the value. The indexes hold positions, not text, so whatever moves a section or line must keep
 * them in step: inserting a key advances key_end, while erasing sections rebuilds section_index.
 */
#include "support/profile.h"

#include "support/text.h"
#include "support/text_list.h"

namespace scrivane {

namespace {

// A section header: "[" first and a "]" later on the trimmed line; the name
// is what lies between the "[" and the last "]", trimmed.
bool HeaderName(std::string_view line, std::string& name) {
  std::string t = TrimText(line);
  if (t.empty() || t[0] != '[') return false;
  size_t close = t.rfind(']');
  if (close == std::string::npos) return false;
  // The "[" at position 0 means close is at least 1, so close - 1 cannot wrap. For "[a]b]" close
  // is 4 and the name is "a]b".
  name = TrimText(std::string_view(t).substr(1, close - 1));
  return true;
}

// A key line: not a comment (";" first), an "=" after a non-blank key.
bool SplitKeyLine(std::string_view line, std::string& key, std::string& value) {
  std::string_view rest = line;
  while (!rest.empty() && IsBlank(rest[0])) rest.remove_prefix(1);
  if (rest.empty() || rest[0] == ';') return false;
  // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c", and "a=" gives an
  // empty value.
  size_t eq = rest.find('=');
  if (eq == std::string_view::npos) return false;
  key = TrimText(rest.substr(0, eq));
  if (key.empty()) return false;
  value = TrimText(rest.substr(eq + 1));
  return true;
}

void IndexLine(TProfileSection& section, size_t index) {
  std::string key, value;
  if (!SplitKeyLine(section.lines[index], key, value)) return;
  section.keys.emplace(LowerText(key), index);  // the first line of a key wins
  // Repeated keys move this too: "a=1", "; note", "A=2" leave "a" at index 0 but key_end at 3.
  section.key_end = index + 1;
}

// Going forward with emplace, which keeps an existing entry, lets the first of several equally
// named sections win.
void RebuildSectionIndex(TProfile& profile) {
  profile.section_index.clear();
  for (size_t i = 0; i < profile.sections.size(); ++i)
    profile.section_index.emplace(LowerText(profile.sections[i].name), i);
}

// The pointer is into profile.sections, so it lasts only until that vector changes.
const TProfileSection* FindSection(const TProfile& profile, std::string_view section) {
  auto it = profile.section_index.find(LowerText(TrimText(section)));
  return it == profile.section_index.end() ? nullptr : &profile.sections[it->second];
}

}  // namespace

void ParseProfile(std::string_view content, TProfile& profile) {
  profile = TProfile();
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // The mark must go before splitting, or a header on the first line would not start with "[".
  if (content.starts_with(kByteOrderMark)) {
    profile.byte_order_mark = true;
    content.remove_prefix(kByteOrderMark.size());
  }
  std::vector<std::string> lines;
  SplitLines(content, lines);
  TProfileSection* current = nullptr;
  for (std::string& line : lines) {
    std::string name;
    // Headers are tested before keys, so "[a]=1" opens a section, while "[a=1" has no "]" and can
    // be a key line.
    if (HeaderName(line, name)) {
      profile.sections.emplace_back();
      // Taken again after each emplace_back, which may reallocate the vector and leave the old
      // pointer dangling.
      current = &profile.sections.back();
      current->header = line;
      current->name = std::move(name);
      continue;
    }
    if (!current) {
      profile.preamble.push_back(std::move(line));
      continue;
    }
    current->lines.push_back(std::move(line));
    IndexLine(*current, current->lines.size() - 1);
  }
  RebuildSectionIndex(profile);
}

std::string ProfileText(const TProfile& profile) {
  std::string out = profile.byte_order_mark ? "\xEF\xBB\xBF" : "";
  for (const std::string& line : profile.preamble) out.append(line).append("\r\n");
  for (const TProfileSection& section : profile.sections) {
    out.append(section.header).append("\r\n");
    for (const std::string& line : section.lines) out.append(line).append("\r\n");
  }
  return out;
}

std::optional<std::string> ProfileValue(const TProfile& profile, std::string_view section,
                                        std::string_view key) {
  const TProfileSection* s = FindSection(profile, section);
  if (!s) return std::nullopt;
  auto it = s->keys.find(LowerText(TrimText(key)));
  if (it == s->keys.end()) return std::nullopt;
  std::string k, value;
  SplitKeyLine(s->lines[it->second], k, value);
  return value;
}

bool HasProfileKey(const TProfile& profile, std::string_view section, std::string_view key) {
  const TProfileSection* s = FindSection(profile, section);
  return s && s->keys.count(LowerText(TrimText(key))) != 0;
}

bool SetProfileValue(TProfile& profile, std::string_view section, std::string_view key,
                     std::string_view value) {
  std::string key_name = TrimText(key);
  if (key_name.empty()) return false;
  // The explicit length 3 keeps the code 0 in the search set; without it the literal would end
  // there.
  size_t cut = value.find_first_of(std::string_view("\r\n\0", 3));
  if (cut != std::string_view::npos) value = value.substr(0, cut);

  std::string section_name = TrimText(section);
  auto found = profile.section_index.find(LowerText(section_name));
  if (found == profile.section_index.end()) {
    profile.sections.emplace_back();
    profile.sections.back().header = "[" + section_name + "]";
    profile.sections.back().name = section_name;
    // The new section is last, so the positions already indexed stay right and no rebuild is
    // needed.
    found =
        profile.section_index.emplace(LowerText(section_name), profile.sections.size() - 1).first;
  }
  TProfileSection& s = profile.sections[found->second];

  auto it = s.keys.find(LowerText(key_name));
  if (it != s.keys.end()) {
    std::string& line = s.lines[it->second];
    std::string stored_key, stored_value;
    SplitKeyLine(line, stored_key, stored_value);
    // The stored value is trimmed, so the new one is trimmed for the comparison; a difference in
    // outer blanks alone is no change.
    if (stored_value == TrimText(value)) return false;
    // Keeps the key's stored spelling but not the blanks around it: " Size = 4" set to "7" becomes
    // "Size=7".
    line = stored_key + "=" + std::string(value);
    return true;
  }
  // Every line after key_end is a non-key line, so no indexed line moves.
  s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(s.key_end),
                 key_name + "=" + std::string(value));
  // Must run before the increment, as key_end is still the new line's index. With "a=1" and a
  // blank line, key_end is 1: the new key takes index 1, the blank line moves to 2 and key_end
  // becomes 2.
  s.keys.emplace(LowerText(key_name), s.key_end);
  ++s.key_end;
  return true;
}

bool EraseProfileSection(TProfile& profile, std::string_view section) {
  std::string name = LowerText(TrimText(section));
  size_t before = profile.sections.size();
  std::erase_if(profile.sections,
                [&](const TProfileSection& s) { return LowerText(s.name) == name; });
  if (profile.sections.size() == before) return false;
  // Removal shifts later sections down, so their indexed positions are stale until this runs.
  RebuildSectionIndex(profile);
  return true;
}

}  // namespace scrivane
