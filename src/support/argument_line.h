// Turns an argument list back into one Windows-style command line, the form
// ParamText and OpenHelp read, wherever the system hands over a list.
#pragma once

#include <string>
#include <vector>

namespace scrivane {

// The arguments joined by single spaces; an argument that is empty or holds
// a blank (codes 1 to 32) is put in double quotes.
std::string JoinArguments(const std::vector<std::string>& args);

// The argument written so that the Windows C runtime's splitting of a
// command line gives it back unchanged: as it is when it is not empty and
// holds no blank, tab, line feed, vertical tab or double quote; otherwise
// in double quotes, with each inner quote escaped by a backslash and the
// backslashes before a quote or before the closing quote doubled.
std::string QuoteArgumentForRuntime(const std::string& arg);

}  // namespace scrivane
