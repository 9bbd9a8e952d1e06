// Text macros of descriptions: "<X args>" invocations of the macros that the
// current unit's "|&X=body" lines defined. ExpandMacros hands back the plain
// text between invocations and writes each expansion as a line of its own.
#include <algorithm>
#include <string>
#include <vector>

#include "output/classic/context.h"
#include "output/classic/description.h"
#include "support/text.h"

namespace scrivane {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The macro entry for a name: the last definition wins, so the table is
// searched from its end.
const std::string* FindMacro(const RenderContext& ctx, char name) {
  const TTextList* table = ctx.CurrentMacros;
  if (table == nullptr) return nullptr;
  for (int i = table->Count() - 1; i >= 0; --i) {
    const std::string& entry = table->ItemText(i);
    if (!entry.empty() && entry[0] == name) return &entry;
  }
  return nullptr;
}

// The expansion of one invocation: the body (the entry after its name
// character) with "%N" replaced by parameter N and a bare "%" by parameter 0.
std::string ExpandBody(const std::string& entry, const std::string& args) {
  // The highest single digit after a "%" says how many parameters to cut.
  size_t wanted = 0;
  for (size_t i = 0; i + 1 < entry.size(); ++i)
    if (entry[i] == '%' && IsDigit(entry[i + 1]))
      wanted = std::max(wanted, static_cast<size_t>(entry[i + 1] - '0'));

  std::vector<std::string> params{args};
  std::string remaining = args;
  while (!remaining.empty() && params.size() < wanted)
    params.push_back(TrimText(CutToken(remaining, ",")));
  if (!remaining.empty()) params.push_back(remaining);

  std::string out;
  for (size_t i = 1; i < entry.size(); ++i) {
    if (entry[i] != '%') {
      out += entry[i];
      continue;
    }
    if (i + 1 >= entry.size() || !IsDigit(entry[i + 1])) {
      out += params[0];
      continue;
    }
    // A long run of digits names no parameter; the count is capped so that
    // it cannot overflow.
    size_t number = 0;
    while (i + 1 < entry.size() && IsDigit(entry[i + 1])) {
      if (number < params.size()) number = number * 10 + static_cast<size_t>(entry[i + 1] - '0');
      ++i;
    }
    if (number < params.size()) out += params[number];
  }
  return out;
}

}  // namespace

std::string ExpandMacros(const RenderContext& ctx, std::string& rest, TTextList& out) {
  for (;;) {
    if (rest.size() < 2 || rest.find('<') == std::string::npos) {
      std::string chunk = std::move(rest);
      rest.clear();
      return chunk;
    }
    size_t match = std::string::npos;
    const std::string* entry = nullptr;
    for (size_t i = 0; i + 1 < rest.size(); ++i) {
      if (rest[i] != '<' || !IsMacroName(rest[i + 1])) continue;
      entry = FindMacro(ctx, rest[i + 1]);
      if (entry != nullptr) {
        match = i;
        break;
      }
    }
    if (match == std::string::npos) {
      std::string chunk = std::move(rest);
      rest.clear();
      return chunk;
    }
    if (match > 0) {
      std::string chunk = rest.substr(0, match);
      rest.erase(0, match);
      return chunk;
    }
    size_t close = rest.find('>');
    if (close == std::string::npos) {
      std::string chunk = std::move(rest);
      rest.clear();
      return chunk;
    }
    out.Append(ExpandBody(*entry, TrimText(std::string_view(rest).substr(2, close - 2))));
    rest.erase(0, close + 1);
  }
}

}  // namespace scrivane
