/*
 * Turns the program's parameters into one CommandLineOptions value, or into a single error text at
 * the first thing that is wrong. ParseCommandLine walks the parameters once from left to right:
 * words go to TakeWord, while options are looked up in kOptions, paired with their value and
 * stored by TakeOption. Folders are checked against the disk while parsing, but nothing is created
 * or written here. The table, the chain of names in TakeOption and the help text describe the same
 * options and have to change together.
 */
#include "shell/command_line.h"

#include <string_view>

#include "shell/config.h"
#include "support/files.h"
#include "support/text.h"

namespace scrivane {

namespace {

// The whole text is a decimal number from `low` to `high`.
bool WholeNumber(std::string_view text, int low, int high, int& value) {
  // Nine digits at most keep n at 999999999 or below, so the sum in the loop cannot overflow a
  // 32-bit int. Longer texts are refused even when they are only leading zeros.
  if (text.empty() || text.size() > 9) return false;
  int n = 0;
  for (char c : text) {
    // Signs, spaces and decimal points are refused too, so "+5" and " 5" are no numbers here,
    // while "008" gives 8.
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  // The caller's value is set only after this check, so a refused text leaves the option at its
  // earlier value.
  if (n < low || n > high) return false;
  value = n;
  return true;
}

// A page of the result folder to open: a name ending with .htm or .html,
// with an optional #anchor after it.
bool IsPageArgument(const std::string& text) {
  // Without a '#', find gives npos and the whole text is the name. "guide.htm#top" is judged by
  // "guide.htm".
  std::string name = text.substr(0, text.find('#'));
  std::string ext = LowerText(FileExtPart(name));
  // The size comparison asks for something before the extension, so ".htm" alone is no page.
  return name.size() > ext.size() && (ext == ".htm" || ext == ".html");
}

// The words that open nothing, in any letter case: the classic spellings.
bool IsNoOpenWord(const std::string& text) {
  // The forms without a dash reach this test through TakeWord, those with a dash through
  // ParseCommandLine, unless "--" came before.
  return IsOneOf(text, {"-noopen", "-no", "noopen", "no"});
}

// Decides whether ParseCommandLine may consume the next parameter as the option's value, or must
// refuse a value given with "=".
enum class Takes { kNothing, kValue };

struct OptionSpec {
  const char* long_name;  // without "--"
  char short_name;        // 0: none
  Takes takes;
};

// A new entry also needs a branch in TakeOption: that chain ends in true for a name it does not
// know, so the option would be accepted and do nothing.
constexpr OptionSpec kOptions[] = {
    {"output", 'o', Takes::kValue},       {"no-open", 0, Takes::kNothing},
    {"include-path", 'I', Takes::kValue}, {"threads", 0, Takes::kValue},
    {"theme", 0, Takes::kValue},          {"read-comments", 0, Takes::kNothing},
    {"document-all", 0, Takes::kNothing}, {"undocumented", 0, Takes::kNothing},
    {"fail-under", 0, Takes::kValue},     {"quiet", 'q', Takes::kNothing},
    {"verbose", 'v', Takes::kNothing},    {"help", 'h', Takes::kNothing},
    {"version", 0, Takes::kNothing},
};

// The name comes without its dashes and must match in full and in letter case: "--out" and
// "--Output" are both unknown. The null result becomes the "unknown option" error.
const OptionSpec* FindLong(std::string_view name) {
  for (const OptionSpec& o : kOptions)
    if (name == o.long_name) return &o;
  return nullptr;
}

// Letter case matters: 'I' is the include path and 'i' is nothing. Entries whose short name is 0
// are skipped, so a zero character cannot match them.
const OptionSpec* FindShort(char name) {
  for (const OptionSpec& o : kOptions)
    if (o.short_name != 0 && name == o.short_name) return &o;
  return nullptr;
}

// A folder named on the command line: false with the reason when it is not
// there or is something else.
bool ExistingFolder(const std::string& what, const std::string& folder, std::string& error) {
  if (IsExistingFolder(folder)) return true;
  // The reason tells a file in the folder's place from a name that is not there at all; `what`
  // opens the sentence, as in "the include folder lib does not exist".
  error = IsExistingFile(folder) ? what + " " + folder + " is no folder"
                                 : what + " " + folder + " does not exist";
  return false;
}

// Takes one option with its value (when it takes one); false with the error.
bool TakeOption(const OptionSpec& o, const std::string& shown, const std::string& value,
                CommandLineOptions& options, std::string& error) {
  // A std::string makes the comparisons below compare characters; with the bare pointer from the
  // table, == would compare addresses.
  const std::string name = o.long_name;
  if (name == "output") {
    // A folder that does not exist yet passes, because the output folder may be made later; only a
    // file in its place is an error.
    if (IsExistingFile(value) && !IsExistingFolder(value)) {
      error = "the output folder " + value + " is a file";
      return false;
    }
    options.OutputFolder = value;
  } else if (name == "no-open") {
    options.NoOpen = true;
  } else if (name == "include-path") {
    if (!ExistingFolder("the include folder", value, error)) return false;
    // Repeated -I options add up in the order given. The other options with a value overwrite, so
    // the last --output or --threads counts.
    options.IncludeFolders.push_back(value);
  } else if (name == "threads") {
    if (!WholeNumber(value, 1, 256, options.Threads)) {
      error = shown + " takes a number from 1 to 256, not " + value;
      return false;
    }
  } else if (name == "theme") {
    options.Theme = ThemeFromText(value);
    // ThemeFromText trims its text, so " classic" would pass by itself; the comparison with the
    // trimmed value refuses such padding. Letter case stays free: "MODERN" is taken.
    if (!options.Theme || TrimText(value) != value) {
      error = shown + " takes classic or modern, not " + value;
      return false;
    }
  } else if (name == "read-comments") {
    options.ReadComments = true;
  } else if (name == "document-all") {
    options.DocumentAll = true;
  } else if (name == "undocumented") {
    options.Undocumented = true;
  } else if (name == "fail-under") {
    if (!WholeNumber(value, 0, 100, options.FailUnder)) {
      error = shown + " takes a percentage from 0 to 100, not " + value;
      return false;
    }
  } else if (name == "quiet") {
    // Quiet and verbose share one field, so the later of the two on the command line wins.
    options.Verbose = Verbosity::kQuiet;
  } else if (name == "verbose") {
    options.Verbose = Verbosity::kVerbose;
  } else if (name == "help") {
    options.Help = true;
  } else if (name == "version") {
    options.Version = true;
  }
  return true;
}

// A parameter that is no option: the source folder, a page, a no-open word.
bool TakeWord(const std::string& word, bool options_ended, CommandLineOptions& options,
              std::string& error) {
  // A folder of the name is the sources, as it always was.
  if (options.SourceFolder.empty() && IsExistingFolder(word)) {
    // This test comes before the no-open words and pages, so an existing folder called "no" or
    // "old.htm" becomes the source folder while none is set. Once one is set, the same word falls
    // through to the tests below.
    options.SourceFolder = word;
    return true;
  }
  // After "--" these words lose their meaning, and "no" is then tried as a page or folder name.
  if (!options_ended && IsNoOpenWord(word)) {
    options.NoOpen = true;
    return true;
  }
  if (IsPageArgument(word)) {
    if (!options.Page.empty()) {
      error = "two pages to open: " + options.Page + " and " + word;
      return false;
    }
    options.Page = word;
    return true;
  }
  // Whatever is left must be a source folder, so a second one is an error whether or not it
  // exists.
  if (!options.SourceFolder.empty()) {
    error = "two source folders: " + options.SourceFolder + " and " + word;
    return false;
  }
  // The folder test at the top has already failed for this word, so the call serves to word the
  // error: a file in its place, or nothing there.
  return ExistingFolder("the source folder", word, error);
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& params, CommandLineOptions& options,
                      std::string& error) {
  // Starts from the defaults, so nothing of an earlier call survives. After a failure the value
  // holds what was read before the error.
  options = CommandLineOptions();
  bool options_ended = false;
  for (size_t i = 0; i < params.size(); ++i) {
    const std::string& param = params[i];
    // A lone "-" and an empty parameter are too short to be options and are handled as words, as
    // is everything after "--".
    if (options_ended || param.size() < 2 || param[0] != '-') {
      if (!TakeWord(param, options_ended, options, error)) return false;
      continue;
    }
    if (param == "--") {
      options_ended = true;
      continue;
    }
    // The classic spellings, in any letter case.
    if (IsOneOf(param, {"-io", "-IndexOnly"})) {
      options.IndexOnly = true;
      continue;
    }
    // Tested before the table, where "-no" would be unknown because short options there are
    // exactly one letter.
    if (IsNoOpenWord(param)) {
      options.NoOpen = true;
      continue;
    }
    const OptionSpec* spec = nullptr;
    std::string shown = param;
    std::string value;
    bool has_value = false;
    if (param[1] == '-') {
      size_t equals = param.find('=');
      // Cut at the first '=', so messages name the option alone and later signs belong to the
      // value: "--output=a=b" gives "--output" and "a=b". Without '=' the whole parameter is kept.
      shown = param.substr(0, equals);
      spec = FindLong(std::string_view(shown).substr(2));
      if (equals != std::string::npos) {
        value = param.substr(equals + 1);
        has_value = true;
      }
    } else if (param.size() == 2) {
      // Short options are neither joined nor given a value in the same parameter: "-qv", "-oDIR"
      // and "-o=DIR" stay without a spec and end as unknown.
      spec = FindShort(param[1]);
    }
    if (spec == nullptr) {
      error = "unknown option " + shown;
      return false;
    }
    if (spec->takes == Takes::kNothing && has_value) {
      error = shown + " takes no value";
      return false;
    }
    if (spec->takes == Takes::kValue && !has_value) {
      if (i + 1 >= params.size()) {
        error = shown + " needs a value";
        return false;
      }
      // The next parameter is taken whatever it looks like, so "-o --quiet" names a folder
      // "--quiet". Advancing i keeps the loop from reading it again as an option.
      value = params[++i];
      has_value = true;
    }
    // Catches both "--output=" and a separate empty parameter, so TakeOption can count on a value
    // that is not empty.
    if (spec->takes == Takes::kValue && value.empty()) {
      error = shown + " needs a value";
      return false;
    }
    if (!TakeOption(*spec, shown, value, options, error)) return false;
  }
  return true;
}

bool NeedsARun(const CommandLineOptions& options) {
  // Theme counts as soon as it was given, even when it names the theme already in use. Output
  // folder, threads and fail-under do not count here.
  return !options.IncludeFolders.empty() || options.Theme || options.ReadComments ||
         options.DocumentAll || options.Undocumented;
}

const char* UsageLine() {
  return "Usage: scrivane [OPTION]... [SOURCE_FOLDER] [PAGE[#ANCHOR]]";
}

// The first line repeats the text of UsageLine, so both have to be edited together.
const char* HelpText() {
  return "Usage: scrivane [OPTION]... [SOURCE_FOLDER] [PAGE[#ANCHOR]]\n"
         "\n"
         "Writes an HTML help site for the Pascal units (*.pas, *.pp) of a source folder\n"
         "and opens it in the web browser. Only a changed library is generated again.\n"
         "\n"
         "  SOURCE_FOLDER          the sources; Scrivane.ini is read from and written to\n"
         "                         it. Without it, Scrivane.ini beside the program names\n"
         "                         the sources (key SourcePath).\n"
         "  PAGE[#ANCHOR]          a page of the help (.htm, .html) to open instead of\n"
         "                         index.htm.\n"
         "  -o, --output DIR       write the help into DIR (made when missing; recorded\n"
         "                         as ResultPath). Default: the source folder.\n"
         "  -I, --include-path DIR look for include files in DIR too (repeatable; also\n"
         "                         IncludePath=DIR;DIR in [Settings]).\n"
         "      --no-open          open nothing (also -noopen, -no, noopen, no).\n"
         "  -io, -IndexOnly        write only index.htm.\n"
         "      --threads N        read and write on N threads (1 to 256).\n"
         "      --theme THEME      classic or modern pages (Theme=).\n"
         "      --read-comments    the comments the library already has describe it\n"
         "                         (ReadComments=1).\n"
         "      --document-all     list every declaration, described or not\n"
         "                         (DocumentAll=1).\n"
         "      --undocumented     print FILE:LINE: NAME for each listed declaration\n"
         "                         without a description.\n"
         "      --fail-under P     end with exit code 3 when less than P percent of the\n"
         "                         listed declarations are described (FailUnder=P).\n"
         "  -q, --quiet            print only errors and the summary line.\n"
         "  -v, --verbose          print each unit read too.\n"
         "  -h, --help             this text.\n"
         "      --version          the version.\n"
         "The options --theme, --read-comments, --document-all, -I and --undocumented\n"
         "read and write the library even when nothing changed. \"--\" ends the options.\n"
         "\n"
         "A declaration is documented by a comment right after it that opens with \"{*\":\n"
         "\n"
         "  type\n"
         "    TShape = class(TObject)\n"
         "    {* The base of every shape. See TCanvas.}\n"
         "    public\n"
         "      procedure Paint; virtual;\n"
         "      {* Draws the shape.}\n"
         "    end;\n"
         "\n"
         "The unit needs one right after its header. Inside a comment, \"! code\" lines\n"
         "are a code sample and names of documented items become links.\n"
         "\n"
         "Scrivane.ini (in the source folder): [Source] SourcePath, ResultPath,\n"
         "UseJavaScript, and the files of the last run; [Colors] HLink, VLink, ALink,\n"
         "BgColor, TxColor, HdColor, Class, Name, ReservedWord, String, Comment, Other;\n"
         "[Settings] Title, Subfolders, SpecialChar, UseWebdings, ReadComments,\n"
         "DocumentAll, Theme, IncludePath (folders separated by \";\", relative to the\n"
         "file's folder), FailUnder.\n"
         "\n"
         "Exit codes: 0 done (also after Cancel in the window), 1 the work could not be\n"
         "done, 2 a wrong command line, 3 fewer described than --fail-under asks,\n"
         "130 and 143 stopped by SIGINT (Ctrl-C) and SIGTERM.\n"
         "\n"
         "Console controls while the progress line shows: Enter presses the button\n"
         "(Start or Cancel), q closes the window, Ctrl-C closes it before the run and\n"
         "cancels the run while it works.\n";
}

}  // namespace scrivane
