// Opening the finished help: the page the command line names, the
// launcher page "bat.htm" when UseJavaScript is set, and the shell open
// requests, sent in a fixed order through a replaceable open service.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/text_list.h"

namespace scrivane {

enum class ShowMode { Normal, Hidden };

struct ShellOpenRequest {
  std::string Verb;       // "open", or empty for the target's default action
  std::string Target;     // a path, a URL or a program name
  std::string Parameter;  // empty: none
  ShowMode Show = ShowMode::Normal;
};

// True when the request was accepted.
using OpenService = std::function<bool(const ShellOpenRequest&)>;

// Replaces the open service; an empty function puts the system's back.
void SetOpenService(OpenService service);

// The system's open service (platform::ShellOpen): on Windows the shell's
// open request; elsewhere a request naming a program with a parameter starts
// that program (looked up on PATH) and any other request hands its target to
// the desktop's opener, never through a shell command line, accepted when
// the started program exits with status 0.
bool SystemOpen(const ShellOpenRequest& request);

// A service that accepts every request and appends it to the log file as
// one line: verb, target, parameter and "normal" or "hidden", tab-separated.
OpenService RecordingOpenService(const std::string& log_path);

// The text with every byte that cannot stand for itself in the path of a
// file URL written as "%" and two hexadecimal digits ("#", "?", "%", blanks,
// bytes above 127 among them).
std::string PercentEscape(std::string_view text);
// The path as the tail of a file URL: every separator becomes "/", the rest
// is percent-escaped; on Windows the first ":" (the drive's) becomes "|".
std::string FileUrlPath(std::string_view path);
// The text inside a script's double-quoted string: quotes, the backslash,
// "<", ">", "&" and control characters written as "\x" and two hexadecimal
// digits.
std::string ScriptStringEscape(std::string_view text);

// The eleven lines of the launcher page that navigates to `page` (escaped
// for the script string here).
void BuildLauncherPage(const std::string& page, TTextList& lines);

// The open requests for the file `place` with `anchor` ("#" and the anchor,
// or empty), in the order they are tried. Every file URL is escaped, and on
// POSIX has three slashes.
std::vector<ShellOpenRequest> HelpOpenRequests(const std::string& place, const std::string& anchor,
                                               bool use_javascript);

// Shows the help unless the run was cancelled or failed or the command line
// says not to (--no-open or a no-open word). The page named on the command
// line must be a page (.htm, .html) of the result folder itself; any other
// name opens index.htm, and nothing is opened when there is no index.htm.
// Releases the lock of the result folder before the requests go out. When
// no request is accepted, one line says so, with the path of the page. A
// launcher page that cannot be written is noted as the program's failure,
// and nothing is opened.
void OpenHelp();

}  // namespace scrivane
