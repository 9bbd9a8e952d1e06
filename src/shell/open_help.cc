#include "shell/open_help.h"

#include <fstream>

#include "output/page_output.h"
#include "shell/program_state.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/text.h"
#include "support/warnings.h"

namespace scrivane {

namespace {

OpenService& CurrentService() {
  static OpenService service;
  return service;
}

bool SendRequest(const ShellOpenRequest& request) {
  const OpenService& service = CurrentService();
  return service ? service(request) : SystemOpen(request);
}

// A byte that stands for itself in the path of a file URL (and in its
// fragment): letters, digits, "-._~", the sub-delimiters, ":", "@" and "/";
// on Windows also "\\", the separator of the plain paths handed over.
bool StandsInUrl(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  if (c == '\\') return platform::PathSeparator() == '\\';
  return std::string_view("-._~!$&'()*+,;=:@/").find(static_cast<char>(c)) !=
         std::string_view::npos;
}

// "file://" and the escaped path: a POSIX path brings the third slash with
// it, any other takes it here.
std::string FileUrl(const std::string& escaped_path) {
  return (escaped_path.starts_with('/') ? "file://" : "file:///") + escaped_path;
}

// The page to open: a page (.htm or .html) of the result folder itself, not
// a link and not a name that would lead out of the folder.
bool IsHelpPage(const std::string& name) {
  std::string path = ResultFilePath(Program().settings.ResultPath, name);
  std::string ext = LowerText(FileExtPart(name));
  return !path.empty() && (ext == ".htm" || ext == ".html") &&
         platform::IsRegularFile(path, platform::Links::Refuse);
}

}  // namespace

void SetOpenService(OpenService service) {
  CurrentService() = std::move(service);
}

bool SystemOpen(const ShellOpenRequest& request) {
  return platform::ShellOpen(request.Verb, request.Target, request.Parameter,
                             request.Show == ShowMode::Hidden);
}

OpenService RecordingOpenService(const std::string& log_path) {
  return [log_path](const ShellOpenRequest& request) {
    std::ofstream log(log_path, std::ios::app | std::ios::binary);
    log << request.Verb << '\t' << request.Target << '\t' << request.Parameter << '\t'
        << (request.Show == ShowMode::Hidden ? "hidden" : "normal") << '\n';
    return true;
  };
}

std::string PercentEscape(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (StandsInUrl(u)) {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

std::string FileUrlPath(std::string_view path) {
  std::string result(path);
  const std::string separator(1, platform::PathSeparator());
  while (separator != "/" && ReplaceFirst(result, separator, "/")) {
  }
  result = PercentEscape(result);
#ifdef _WIN32
  // Only Windows paths carry a drive colon; elsewhere a colon is part of a name.
  ReplaceFirst(result, ":", "|");
#endif
  return result;
}

std::string ScriptStringEscape(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    // Quotes and the backslash would end or bend the string; "<" and ">"
    // could close the script element; control characters would break the
    // line.
    if (u < 32 || u == 127 || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' ||
        c == '&') {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

void BuildLauncherPage(const std::string& page, TTextList& lines) {
  lines.Append("<html>");
  lines.Append("<head>");
  lines.Append("<title>Orvik Help launcher</title>");
  lines.Append("<base target=\"Orvik Help window\">");
  lines.Append("</head>");
  lines.Append("<body>");
  lines.Append("<script language=\"JavaScript\">");
  lines.Append("  window.navigate( \"" + ScriptStringEscape(page) + "\");");
  lines.Append("</script>");
  lines.Append("</body>");
  lines.Append("</html>");
}

std::vector<ShellOpenRequest> HelpOpenRequests(const std::string& place, const std::string& anchor,
                                               bool use_javascript) {
  const std::string fragment = anchor.empty() ? anchor : "#" + PercentEscape(anchor.substr(1));
  const std::string url_path = FileUrlPath(place) + fragment;
  const std::string plain = PercentEscape(place) + fragment;
  std::vector<ShellOpenRequest> requests;
  requests.push_back({"open", "file://" + url_path, "", ShowMode::Normal});
  requests.push_back({"", place + anchor, "", ShowMode::Normal});
  if (use_javascript) {
    requests.push_back({"open", "iexplore.exe", FileUrl(url_path), ShowMode::Normal});
    requests.push_back({"open", FileUrl(plain), "", ShowMode::Normal});
  } else {
    requests.push_back({"open", FileUrl(url_path), "", ShowMode::Normal});
    requests.push_back({"open", "iexplore.exe", FileUrl(plain), ShowMode::Normal});
  }
  requests.push_back({"open", "explorer.exe", FileUrl(plain), ShowMode::Normal});
  requests.push_back({"", FileUrl(plain), "", ShowMode::Normal});
  ShowMode show = use_javascript ? ShowMode::Hidden : ShowMode::Normal;
  for (ShellOpenRequest& r : requests) r.Show = show;
  return requests;
}

void OpenHelp() {
  ProgramState& prog = Program();
  if (prog.Cancelled || Failed() || prog.Options.NoOpen) return;
  std::string page = prog.Options.Page.empty() ? std::string("index.htm") : prog.Options.Page;
  std::string rest = page;
  std::string name = CutToken(rest, "#");
  // The anchor with its "#", when the page has one.
  std::string anchor = page.size() > name.size() ? "#" + rest : std::string();
  if (!IsHelpPage(name)) {
    name = "index.htm";
    anchor.clear();
    // A help that was never written is not opened.
    if (!IsHelpPage(name)) return;
  }
  const std::string folder = AbsoluteFolder(prog.settings.ResultPath);
  std::string place = folder + name;
  if (prog.settings.UseJavaScript) {
    TTextList launcher;
    std::string target = PercentEscape(name);
    if (!anchor.empty()) target += "#" + PercentEscape(anchor.substr(1));
    BuildLauncherPage(target, launcher);
    place = folder + "bat.htm";
    std::string reason;
    if (!launcher.SaveLines(place, &reason)) {
      NoteFailure("Cannot write " + place + ": " + reason + ". The help is not opened.");
      return;
    }
    anchor.clear();
  }
  // Nothing more is written: the next run need not wait for the browser.
  prog.ResultLock.Release();
  for (const ShellOpenRequest& request :
       HelpOpenRequests(place, anchor, prog.settings.UseJavaScript)) {
    if (SendRequest(request)) return;
    // Stopped while an opener worked: the rest is not tried.
    if (platform::StopSignal() != 0) return;
  }
  ShowWarning("No web browser could be started; the help is " + folder + name + anchor);
}

}  // namespace scrivane
