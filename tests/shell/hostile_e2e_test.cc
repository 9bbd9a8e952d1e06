// Hostile input, run through the built program: include cycles spelt in
// other ways, includes that double at every level, includes that reach
// files outside the library, counts and numbers in Scrivane.ini that do not
// fit, long paths and titles, huge sparse sources, code 0 in a unit, a
// byte-order mark before the settings, and files with modes of their own.
// Each case is a small library with its fault, and each must come out sound:
// no hang, no crash, no text from outside the library in the pages, the
// warnings as the program words them, nothing cut.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "../common/config_section.h"
#include "../common/file_io.h"
#include "../common/process.h"
#include "../common/summary_line.h"
#include "../common/temp_folder.h"
#include "shell_test_util.h"

#ifdef SCRIVANE_EXE

namespace scrivane {
// A namespace of its own (not an unnamed one): the end-to-end files each
// keep a runner fixture of their own, and a unity build compiles them
// together.
namespace hostile_e2e {

namespace fs = std::filesystem;
using test_support::ConfigSection;
using test_support::ConfigValue;
using test_support::ReadFile;
using test_support::WriteFile;

const char kSep = static_cast<char>(fs::path::preferred_separator);

// A documented unit with one class and one constant, and room for more
// interface text (`more`) before the implementation.
std::string UnitText(const std::string& name, const std::string& more = "") {
  return "unit " + name + ";\n{* The unit " + name + ".}\n\ninterface\n\ntype\n  T" + name +
         " = class(TObject)\n  {* A class of " + name + ".}\n  end;\n\n" + more + "\nconst\n  " +
         name + "Size = 4;\n  {* The size.}\n\nimplementation\n\nend.\n";
}

std::string Native(std::string path) {
  for (char& c : path)
    if (c == '/') c = kSep;
  return path;
}

// Text that only the files outside the library hold.
const char kSecret[] = "SECRET-OF-THE-MACHINE";

struct Outcome {
  int exit_code = -1;   // -2: still running at the limit, so killed
  std::string err;      // standard error, its line ends as LF, without the summary
  std::string summary;  // the summary line
};

// One library of a case: src/ with the good unit Good.pas, outside/ beside
// it with a file the help must never show.
class Library {
 public:
  Library() {
    fs::create_directories(Src());
    // The cases read the classic pages, which a first run would not write:
    // a Scrivane.ini names the theme (a case may write one of its own).
    WriteFile(Ini(), "[Settings]\r\nTheme=Classic\r\n");
    WriteFile(Outside("secret.inc"), std::string("'") + kSecret + "'");
    Write("Good.pas", UnitText("Good"));
  }
  std::string Src() const { return root_.File("src"); }
  // Paths as the program spells them, with the platform's separator.
  std::string Src(const std::string& name) const { return Native(root_.File("src/" + name)); }
  std::string Outside(const std::string& name) const {
    return Native(root_.File("outside/" + name));
  }
  std::string Ini() const { return Src("Scrivane.ini"); }
  std::string Root() const { return root_.Path(); }
  // The real path of a file the program names as it really is.
  std::string Real(const std::string& path) const { return fs::canonical(path).string(); }
  void Write(const std::string& name, const std::string& text) const { WriteFile(Src(name), text); }

  Outcome Start(const std::vector<std::string>& args = {}) const {
    test_support::ProcessOptions o;
    o.program = SCRIVANE_EXE;
    o.args = args.empty() ? std::vector<std::string>{Src()} : args;
    o.env = {{"SCRIVANE_UI", "console"}, {"SCRIVANE_OPEN_LOG", root_.File("open.log")}};
    o.stdout_path = root_.File("stdout.txt");
    o.stderr_path = root_.File("stderr.txt");
    int pid = test_support::StartProcess(o);
    // A guard against a hang, not a measure of speed.
    int code = pid < 0 ? -1 : test_support::WaitProcess(pid, 120);
    std::string err = ReadFile(root_.File("stderr.txt"));
    for (size_t at = err.find("\r\n"); at != std::string::npos; at = err.find("\r\n", at))
      err.erase(at, 1);
    std::string summary = test_support::TakeSummaryLine(err);
    return {code, err, summary};
  }
  // Every page (and other file) the run wrote into the source folder, with
  // its bytes.
  std::vector<std::pair<std::string, std::string>> Pages() const {
    std::vector<std::pair<std::string, std::string>> pages;
    for (const fs::directory_entry& e : fs::directory_iterator(Src()))
      if (e.is_regular_file() && e.path().extension() == ".htm")
        pages.emplace_back(e.path().filename().string(), ReadFile(e.path()));
    return pages;
  }

 private:
  test_support::TempFolder root_;
};

// How often the text occurs in the file.
size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string LeftOut(const std::string& unit) {
  return "Cannot read the unit " + unit + ": larger than 64 MB, the most a source file may hold; " +
         "it is left out.\n";
}

struct Case {
  const char* fault;  // the fault as it showed before
  // Writes the case into the library; why the case cannot run here, or empty.
  std::function<std::string(Library&)> plant;
  int exit_code;
  // Standard error of the run.
  std::function<std::string(const Library&)> err;
  // What else must hold afterwards.
  std::function<void(Library&, const Outcome&)> check;
};

std::string Cycle(const std::string& including, const std::string& name, const std::string& open) {
  return including + ": include file '" + name + "' is " + open +
         ", which is being read already; it is not read again\n";
}

std::string Refused(const std::string& including, const std::string& name,
                    const std::string& real) {
  return including + ": include file '" + name + "' is " + real +
         ", outside the source folder; it is not read\n";
}

#ifdef _WIN32
const char kNoLinks[] = "symbolic links need a privilege on Windows";
#endif

const Case kCases[] = {
    {"an include cycle spelt ./x.inc hung the run, its memory growing, with the lock held",
     [](Library& lib) {
       lib.Write("Cyc.pas", UnitText("Cyc", "{$I x.inc}\n"));
       lib.Write("x.inc", "const\n  CycleConst = 1;\n  {* c }\n{$I ./x.inc} {$I ./x.inc}\n");
       return std::string();
     },
     0,
     [](const Library& lib) {
       return Cycle(lib.Src("x.inc"), "./x.inc", lib.Src("x.inc")) +
              Cycle(lib.Src("x.inc"), "./x.inc", lib.Src("x.inc"));
     },
     [](Library& lib, const Outcome&) {
       EXPECT_EQ(Occurrences(ReadFile(lib.Src("cyc_pas.htm")), "name=\"cycleconst\""), 1u);
     }},
    {"a cycle through a link and a .. spelling documented its constant twice",
     [](Library& lib) {
#ifdef _WIN32
       (void)lib;
       return std::string(kNoLinks);
#else
       lib.Write("Cyc.pas", UnitText("Cyc", "{$I x.inc}\n"));
       lib.Write("x.inc", "const\n  CycleConst = 1;\n  {* c }\n{$I link.inc}\n{$I ../src/x}\n");
       fs::create_symlink(lib.Src("x.inc"), lib.Src("link.inc"));
       return std::string();
#endif
     },
     0,
     [](const Library& lib) {
       return Cycle(lib.Src("x.inc"), "link.inc", lib.Src("x.inc")) +
              Cycle(lib.Src("x.inc"), "../src/x", lib.Src("x.inc"));
     },
     [](Library& lib, const Outcome&) {
       EXPECT_EQ(Occurrences(ReadFile(lib.Src("cyc_pas.htm")), "name=\"cycleconst\""), 1u);
     }},
    {"24 files that each include the next twice took over 30 s (20 levels: a 155 MB page)",
     [](Library& lib) {
       lib.Write("Dbl.pas", UnitText("Dbl", "{$I d0.inc}\n"));
       for (int i = 0; i < 24; ++i) {
         std::string next = "d" + std::to_string(i + 1) + ".inc";
         lib.Write("d" + std::to_string(i) + ".inc", i == 23
                                                         ? "const\n  Last = 1;\n  {* l }\n"
                                                         : "{$I " + next + "}{$I " + next + "}\n");
       }
       return std::string();
     },
     0,
     [](const Library& lib) {
       // Where the bound falls: the files are read depth first, so the
       // 4097th read is a copy of d23.inc deep down, inside a d22.inc.
       return lib.Src("d22.inc") + ": include file 'd23.inc' is not read, nor any include after " +
              "it: the includes of " + lib.Src("Dbl.pas") +
              " would add more than 16 MB or 4096 files\n";
     },
     [](Library& lib, const Outcome&) {
       EXPECT_LT(fs::file_size(lib.Src("dbl_pas.htm")), uintmax_t{4} << 20);
       EXPECT_NE(ReadFile(lib.Src("dbl_pas.htm")).find("DblSize"), std::string::npos)
           << "the unit's own text after the includes";
     }},
    {"const P = {$I ../../../../etc/passwd} ; put the password file into the help",
     [](Library& lib) {
       std::string more =
           "const\n  Up = {$I ../outside/secret.inc};\n  {* up }\n"
           "  Abs = {$I " +
           lib.Outside("secret.inc") + "};\n  {* abs }\n";
#ifndef _WIN32
       more +=
           "  Pw = {$I ../../../../../../../../../../../../etc/passwd} ;\n  {* pw }\n"
           "  Linked = {$I linked.inc};\n  {* linked }\n"
           "  Folder = {$I out/secret.inc};\n  {* folder }\n";
       fs::create_symlink(lib.Outside("secret.inc"), lib.Src("linked.inc"));
       fs::create_symlink(lib.Outside(""), lib.Src("out"));
#endif
       lib.Write("Leak.pas", UnitText("Leak", more));
       return std::string();
     },
     0,
     [](const Library& lib) {
       const std::string unit = lib.Src("Leak.pas");
       const std::string secret = lib.Real(lib.Outside("secret.inc"));
       std::string err = Refused(unit, "../outside/secret.inc", secret) +
                         Refused(unit, lib.Outside("secret.inc"), secret);
#ifndef _WIN32
       err += Refused(unit, "../../../../../../../../../../../../etc/passwd",
                      lib.Real("/etc/passwd")) +
              Refused(unit, "linked.inc", secret) + Refused(unit, "out/secret.inc", secret);
#endif
       return err;
     },
     [](Library& lib, const Outcome&) {
       for (const auto& [name, bytes] : lib.Pages()) {
         EXPECT_EQ(bytes.find(kSecret), std::string::npos) << name;
         EXPECT_EQ(bytes.find("root:"), std::string::npos) << name;
       }
       EXPECT_NE(ReadFile(lib.Src("leak_pas.htm")).find("LeakSize"), std::string::npos);
       EXPECT_EQ(ConfigValue(ConfigSection(lib.Ini(), "Source"), "IncludeCount"), "<missing>");
     }},
    {"a unit and an include of 100 GB (sparse) ended everything with Out of memory",
     [](Library& lib) {
       lib.Write("Huge.pas", "");
       lib.Write("huge.inc", "");
#ifdef _WIN32
       // Just past the bound: a file system of Windows may give the space.
       const uintmax_t size = (uintmax_t{64} << 20) + 1;
#else
       const uintmax_t size = uintmax_t{100} << 30;  // sparse
#endif
       fs::resize_file(lib.Src("Huge.pas"), size);
       fs::resize_file(lib.Src("huge.inc"), size);
       lib.Write("Inc.pas", UnitText("Inc", "{$I huge.inc}\n"));
       return std::string();
     },
     0,
     [](const Library& lib) {
       return LeftOut(lib.Src("Huge.pas")) + lib.Src("Inc.pas") + ": include file 'huge.inc' (" +
              lib.Src("huge.inc") +
              ") is larger than 64 MB, the most a source file may hold; it is not read\n";
     },
     [](Library& lib, const Outcome&) {
       EXPECT_FALSE(fs::exists(lib.Src("huge_pas.htm")));
       EXPECT_NE(ReadFile(lib.Src("inc_pas.htm")).find("IncSize"), std::string::npos);
     }},
    {"a code 0 in a comment, or U+0000 in a UTF-16 unit, dropped the rest of the unit",
     [](Library& lib) {
       using namespace std::string_literals;
       lib.Write("Zero.pas", UnitText("Zero",
                                      "const\n  BeforeNul = 1;\n  {* before \0 after }\n"
                                      "  AfterNul = 2;\n  {* after }\n"s));
       std::string wide = "\xFF\xFE";
       for (char c : UnitText("Wide",
                              "const\n  BeforeWide = 1;\n  {* before \0 after }\n"
                              "  AfterWide = 2;\n  {* after }\n"s))
         wide += std::string{c, '\0'};
       lib.Write("Wide.pas", wide);
       return std::string();
     },
     0, [](const Library&) { return std::string(); },
     [](Library& lib, const Outcome&) {
       for (const char* name : {"AfterNul", "ZeroSize"})
         EXPECT_NE(ReadFile(lib.Src("zero_pas.htm")).find(name), std::string::npos) << name;
       for (const char* name : {"AfterWide", "WideSize"})
         EXPECT_NE(ReadFile(lib.Src("wide_pas.htm")).find(name), std::string::npos) << name;
       EXPECT_NE(ReadFile(lib.Src("zero_pas.htm")).find(std::string("before \0 after", 14)),
                 std::string::npos);
     }},
    {"a Scrivane.ini with a byte-order mark lost its title and got a second [Settings]",
     [](Library& lib) {
       WriteFile(lib.Ini(), "\xEF\xBB\xBF[Settings]\r\nTitle=Marked Title\r\n; mine\r\n");
       return std::string();
     },
     0, [](const Library&) { return std::string(); },
     [](Library& lib, const Outcome&) {
       std::string ini = ReadFile(lib.Ini());
       EXPECT_TRUE(ini.starts_with("\xEF\xBB\xBF[Settings]\r\nTitle=Marked Title\r\n")) << ini;
       EXPECT_EQ(Occurrences(ini, "[Settings]"), 1u) << ini;
       EXPECT_NE(ini.find("; mine\r\n"), std::string::npos);
       EXPECT_NE(ReadFile(lib.Src("index.htm")).find("Marked Title"), std::string::npos);
     }},
    {"a ResultPath over 2,047 characters was cut, and the help written under the cut name",
     [](Library& lib) {
#ifdef _WIN32
       (void)lib;
       return std::string("paths of this length pass what the ANSI functions of Windows take");
#else
       // A path of 2,400 characters that the file system takes: twelve
       // levels of 200.
       std::string out = lib.Root() + "out";
       for (int level = 0; level < 12; ++level) out += kSep + std::string(199, 'a' + level);
       fs::create_directories(fs::path(out).parent_path());
       WriteFile(lib.Ini(), "[Source]\r\nResultPath=" + out + "\r\n");
       return std::string();
#endif
     },
     0, [](const Library&) { return std::string(); },
     [](Library& lib, const Outcome&) {
       std::string out = ConfigValue(ConfigSection(lib.Ini(), "Source"), "ResultPath");
       ASSERT_GT(out.size(), 2400u);
       EXPECT_TRUE(out.ends_with(std::string(199, 'l') + kSep)) << "cut";
       EXPECT_NE(ReadFile(out + "good_pas.htm").find("TGood"), std::string::npos) << out.size();
     }},
    {"a Title over 2,047 characters was cut in the pages and in Scrivane.ini",
     [](Library& lib) {
       WriteFile(lib.Ini(), "[Settings]\r\nTitle=" + std::string(5000, 't') + "\r\n");
       return std::string();
     },
     0, [](const Library&) { return std::string(); },
     [](Library& lib, const Outcome&) {
       EXPECT_NE(ReadFile(lib.Src("index.htm")).find(std::string(5000, 't') + "</font></h1>"),
                 std::string::npos);
       EXPECT_EQ(ConfigValue(ConfigSection(lib.Ini(), "Settings"), "Title"),
                 std::string(5000, 't'));
     }},
    {"a 255-character class name or a 250-character unit name stopped every run with File "
     "name too long",
     [](Library& lib) {
#ifdef _WIN32
       (void)lib;
       return std::string("paths of this length pass what the ANSI functions of Windows take");
#else
       const std::string unit(250, 'U');
       lib.Write(unit + ".pas", "unit " + unit + ";\n{* long }\ninterface\ntype\n  T" +
                                    std::string(254, 'c') + " = class(TObject)\n  {* c }\n" +
                                    "  end;\nimplementation\nend.\n");
       return std::string();
#endif
     },
     0, [](const Library&) { return std::string(); },
     [](Library& lib, const Outcome& r) {
       EXPECT_TRUE(r.summary.starts_with("Done: 2 units read, ")) << r.summary;
       // Every page a link of the site names is there.
       std::string index = ReadFile(lib.Src("index.htm"));
       size_t pages = 0;
       for (size_t at = index.find("href=\""); at != std::string::npos;
            at = index.find("href=\"", at + 1)) {
         std::string target = index.substr(at + 6, index.find_first_of("\"#", at + 6) - at - 6);
         if (target.empty()) continue;
         EXPECT_LE(target.size(), 255u);
         EXPECT_TRUE(fs::exists(lib.Src(target))) << target;
         ++pages;
       }
       EXPECT_GT(pages, 2u);
       size_t frames = 0;
       for (const fs::directory_entry& e : fs::directory_iterator(lib.Src()))
         if (e.path().filename().string().starts_with("left_tcccc")) ++frames;
       EXPECT_EQ(frames, 1u);
     }},
    {"6,000 nested class declarations crashed the run: SIGSEGV on 15 threads, a stack overflow "
     "on one, the unit not named",
     [](Library& lib) {
       std::string nested;
       for (int i = 0; i < 6000; ++i) nested += "  T = class type\n";
       lib.Write("Deep.pas",
                 "unit Deep;\n{* deep }\ninterface\ntype\n  TFirst = class\n"
                 "  {* first }\n  end;\n" +
                     nested);
       return std::string();
     },
     0,
     [](const Library& lib) {
       return "Unit Deep (" + lib.Src("Deep.pas") +
              ", line 40): declarations nest more than 32 deep here; the unit is documented up "
              "to this line\n";
     },
     [](Library& lib, const Outcome&) {
       EXPECT_NE(ReadFile(lib.Src("deep_pas.htm")).find("TFirst"), std::string::npos);
     }},
    {"a ResultPath too long for the file system was cut, and the help written there",
     [](Library& lib) {
       WriteFile(lib.Ini(),
                 "[Source]\r\nResultPath=" + lib.Root() + std::string(3000, 'r') + "\r\n");
       return std::string();
     },
     1,
     [](const Library& lib) {
       std::string reason =
#ifdef _WIN32
           "";
#else
           ": File name too long.\n";
#endif
       return "Cannot create the result folder " + lib.Root() + std::string(3000, 'r') + kSep +
              reason;
     },
     [](Library& lib, const Outcome&) {
       for (const fs::directory_entry& e : fs::directory_iterator(lib.Root()))
         EXPECT_NE(e.path().filename().string()[0], 'r') << "a folder under a cut name";
       EXPECT_EQ(ReadFile(lib.Ini()),
                 "[Source]\r\nResultPath=" + lib.Root() + std::string(3000, 'r') + "\r\n");
     }},
};

TEST(HostileInput, EachCaseRunsThroughTheProgramSoundly) {
  for (const Case& c : kCases) {
    Library lib;
    std::string unavailable = c.plant(lib);
    if (!unavailable.empty()) {
      std::cout << "[ SKIPPED ] " << c.fault << ": " << unavailable << "\n";
      continue;
    }
    Outcome r = lib.Start();
    if (r.exit_code == -2) {
      ADD_FAILURE() << c.fault << ": still running after two minutes";
      continue;
    }
    EXPECT_EQ(r.exit_code, c.exit_code) << c.fault << ":\n" << r.err;
    std::string err = c.err(lib);
#ifdef _WIN32
    // Windows words its own reasons: the message up to them.
    if (c.exit_code != 0) {
      EXPECT_TRUE(r.err.starts_with(err)) << c.fault << ":\n" << r.err;
      err = r.err;
    }
#endif
    EXPECT_EQ(r.err, err) << c.fault;
    if (c.exit_code == 0 && fs::exists(lib.Src("index.htm"))) {
      EXPECT_NE(ReadFile(lib.Src("good_pas.htm")).find("TGood"), std::string::npos) << c.fault;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(lib.Src()))
      EXPECT_FALSE(e.path().filename().string().starts_with(".scrivane-")) << c.fault;
    c.check(lib, r);
  }
}

// The counts of [Source] say no more than the keys there: a start with
// FileCount=2147483647 ran for minutes, and one with 99999999999999 read a
// wrapped count for 30 s. Now the first is the keys there (nothing to do),
// the second an error of the key (told; the library runs again and the key
// is repaired).
TEST(HostileInput, CountsInScrivaneIniAreBoundedByTheKeysThere) {
  Library lib;
  ASSERT_EQ(lib.Start().exit_code, 0);
  const std::string recorded = ReadFile(lib.Ini());
  auto with_count = [&](const std::string& count) {
    std::string ini = recorded;
    size_t at = ini.find("FileCount=1\r\n");
    EXPECT_NE(at, std::string::npos) << ini;
    if (at != std::string::npos)
      ini.replace(at, 13, "FileCount=" + count + "\r\nIncludeCount=" + count + "\r\n");
    WriteFile(lib.Ini(), ini);
  };
  with_count("2147483647");
  fs::remove(lib.Src("good_pas.htm"));
  Outcome r = lib.Start();
  ASSERT_NE(r.exit_code, -2) << "still running after two minutes";
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(fs::exists(lib.Src("good_pas.htm"))) << "it ran again";

  with_count("99999999999999");
  r = lib.Start();
  ASSERT_NE(r.exit_code, -2) << "still running after two minutes";
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string ini = lib.Ini();
  EXPECT_EQ(r.err, ini +
                       ": FileCount=99999999999999 in [Source] is too large a number to read; the "
                       "key counts as missing.\n");
  EXPECT_TRUE(fs::exists(lib.Src("good_pas.htm"))) << "it did not run";
  std::vector<std::string> source = ConfigSection(ini, "Source");
  EXPECT_EQ(ConfigValue(source, "FileCount"), "1");
  EXPECT_EQ(ConfigValue(source, "IncludeCount"), "<missing>");
}

// A replaced Scrivane.ini keeps its mode, and so does a replaced page: 0600
// and 0444 both became 0644. (On Windows the second is the read-only
// attribute, which the replace used to fail on.)
TEST(HostileInput, ReplacedFilesKeepTheirModes) {
  using fs::perms;
  for (perms mode : {perms::owner_read | perms::owner_write,
                     perms::owner_read | perms::group_read | perms::others_read}) {
    Library lib;
    WriteFile(lib.Ini(), "[Settings]\r\nTitle=Private\r\n");
    fs::permissions(lib.Ini(), mode);
    const perms ini_mode = fs::status(lib.Ini()).permissions();
    test_support::SetFileTime(lib.Src("Good.pas"), 2001, 3, 1, 14, 7, 9);
    Outcome r = lib.Start();
    ASSERT_EQ(r.exit_code, 0) << r.err;
    fs::permissions(lib.Src("good_pas.htm"), mode);
    const perms page_mode = fs::status(lib.Src("good_pas.htm")).permissions();
    lib.Write("Good.pas", UnitText("Good", "const\n  Added = 1;\n  {* added }\n"));
    test_support::SetFileTime(lib.Src("Good.pas"), 2001, 3, 2, 14, 7, 9);
    r = lib.Start();
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(ReadFile(lib.Src("good_pas.htm")).find("Added"), std::string::npos) << "replaced";
    EXPECT_NE(ReadFile(lib.Ini()).find("File1=Good.pas,2.03.2001"), std::string::npos)
        << "replaced";
    EXPECT_EQ(fs::status(lib.Ini()).permissions(), ini_mode) << int(mode);
    EXPECT_EQ(fs::status(lib.Src("good_pas.htm")).permissions(), page_mode) << int(mode);
    // The temporary folder is removed with everything in it.
    fs::permissions(lib.Ini(), perms::owner_all, fs::perm_options::add);
    fs::permissions(lib.Src("good_pas.htm"), perms::owner_all, fs::perm_options::add);
  }
}

}  // namespace hostile_e2e
}  // namespace scrivane

#endif  // SCRIVANE_EXE
