/*
 * Builds command line text in two independent ways: a plain join for this program's own splitting,
 * and quoting by the C runtime's backslash rules.
 */
#include "support/argument_line.h"

#include "support/text.h"

namespace scrivane {

std::string JoinArguments(const std::vector<std::string>& args) {
  std::string line;
  bool first = true;
  for (const std::string& arg : args) {
    if (!first) line += ' ';
    first = false;
    bool quote = arg.empty();
    for (char c : arg) quote = quote || IsBlank(c);
    if (quote) {
      line += '"';
      line += arg;
      line += '"';
    } else {
      line += arg;
    }
  }
  return line;
}

std::string QuoteArgumentForRuntime(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Two backslashes before a quote become five: four stand for the pair, and the fifth escapes
    // the quote.
    if (c == '"') backslashes = backslashes * 2 + 1;
    out.append(backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

}  // namespace scrivane
