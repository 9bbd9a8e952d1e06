#include "shell/open_help.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "model/run_state.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/program_state.h"
#include "support/text.h"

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

// A file URL needs an absolute path, and a relative result folder (the
// sources named relative to the current folder) would give none.
std::string AbsoluteFolder(const std::string& folder) {
  if (folder.empty()) return folder;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  return error ? folder : absolute.string();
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

std::string FileUrlPath(std::string_view path) {
  std::string result(path);
#ifdef _WIN32
  // Only Windows paths carry a drive colon; elsewhere a colon is part of a name.
  ReplaceFirst(result, ":", "|");
#endif
  const std::string separator(1, platform::PathSeparator());
  while (separator != "/" && ReplaceFirst(result, separator, "/")) {
  }
  return result;
}

void BuildLauncherPage(const std::string& page, TTextList& lines) {
  lines.Append("<html>");
  lines.Append("<head>");
  lines.Append("<title>Orvik Help launcher</title>");
  lines.Append("<base target=\"Orvik Help window\">");
  lines.Append("</head>");
  lines.Append("<body>");
  lines.Append("<script language=\"JavaScript\">");
  lines.Append("  window.navigate( \"" + page + "\");");
  lines.Append("</script>");
  lines.Append("</body>");
  lines.Append("</html>");
}

std::vector<ShellOpenRequest> HelpOpenRequests(const std::string& place, bool use_javascript) {
  const std::string url_path = FileUrlPath(place);
  std::vector<ShellOpenRequest> requests;
  requests.push_back({"open", "file://" + url_path, "", ShowMode::Normal});
  requests.push_back({"", place, "", ShowMode::Normal});
  if (use_javascript) {
    requests.push_back({"open", "iexplore.exe", "file:///" + url_path, ShowMode::Normal});
    requests.push_back({"open", "file:///" + place, "", ShowMode::Normal});
  } else {
    requests.push_back({"open", "file:///" + url_path, "", ShowMode::Normal});
    requests.push_back({"open", "iexplore.exe", "file:///" + place, ShowMode::Normal});
  }
  requests.push_back({"open", "explorer.exe", "file:///" + place, ShowMode::Normal});
  requests.push_back({"", "file:///" + place, "", ShowMode::Normal});
  ShowMode show = use_javascript ? ShowMode::Hidden : ShowMode::Normal;
  for (ShellOpenRequest& r : requests) r.Show = show;
  return requests;
}

std::string RequestedPage(std::string_view command_line) {
  std::string line(command_line);
  int p;
  if (!line.empty() && line[0] == '"') {
    line[0] = ' ';
    p = CharPos(line, '"');
  } else {
    p = CharPos(line, ' ');
  }
  return p > 0 ? TrimText(TextFrom(line, p + 1)) : std::string("index.htm");
}

void OpenHelp() {
  if (Run().Cancelled) return;
  ProgramState& prog = Program();
  std::string page = RequestedPage(platform::CommandLine());
  if (IsOneOf(page, {"-no", "no", "noopen", "-noopen"})) return;
  std::string rest = page;
  std::string name = CutToken(rest, "#");
  if (!IsExistingFile(prog.ResultPath + name)) page = "index.htm";
  const std::string folder = AbsoluteFolder(prog.ResultPath);
  std::string place;
  if (prog.settings.UseJavaScript) {
    TTextList launcher;
    BuildLauncherPage(page, launcher);
    place = folder + "bat.htm";
    launcher.SaveLines(place);
  } else {
    place = folder + page;
  }
  for (const ShellOpenRequest& request : HelpOpenRequests(place, prog.settings.UseJavaScript))
    if (SendRequest(request)) return;
  std::cout << "Help: " << folder + page << '\n';
}

}  // namespace scrivane
