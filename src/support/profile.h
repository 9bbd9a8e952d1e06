// TProfile: a profile file ("[section]" and "key=value" lines) held in memory
// with its sections and keys indexed without letter case. Every other line is
// kept verbatim, so writing the profile back loses nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace scrivane {

struct TProfileSection {
  std::string header;              // the header line, verbatim
  std::string name;                // as written in its header, trimmed
  std::vector<std::string> lines;  // every line after the header, verbatim
  // Lower-case key -> index in `lines` of its first key line.
  std::unordered_map<std::string, size_t> keys;
  // Index just after the last key line: where a new key goes.
  size_t key_end = 0;
};

struct TProfile {
  // The file began with the UTF-8 byte-order mark, which is kept.
  bool byte_order_mark = false;
  std::vector<std::string> preamble;  // lines before the first section header
  std::vector<TProfileSection> sections;
  // Lower-case section name -> index of its first section.
  std::unordered_map<std::string, size_t> section_index;
};

// Splits the content into lines at CR LF, lone CR and lone LF (a code 0 is
// an ordinary character here) and indexes sections and keys. A UTF-8
// byte-order mark at the start is no part of the first line.
void ParseProfile(std::string_view content, TProfile& profile);
// The whole profile, every line followed by CR LF, after the byte-order
// mark when the file had one.
std::string ProfileText(const TProfile& profile);

// The trimmed value of the key's first line in the section's first
// occurrence, in full; none when the section or key is missing.
std::optional<std::string> ProfileValue(const TProfile& profile, std::string_view section,
                                        std::string_view key);
// Replaces the key's value in place, or adds "key=value" after the last key
// line of its section, or adds the section at the end. The value is cut at
// its first CR, LF or code 0 so that it cannot start a line of its own; an
// empty key stores nothing. True when the profile changed.
bool SetProfileValue(TProfile& profile, std::string_view section, std::string_view key,
                     std::string_view value);
// Whether the section's first occurrence has the key.
bool HasProfileKey(const TProfile& profile, std::string_view section, std::string_view key);
// Removes every section of that name with all its lines; true when one was
// there.
bool EraseProfileSection(TProfile& profile, std::string_view section);

}  // namespace scrivane
