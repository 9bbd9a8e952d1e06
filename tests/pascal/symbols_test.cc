#include "pascal/symbols.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scrivane {
namespace symbols_test {

TDirective Directive(const std::string& name, const std::string& argument) {
  TDirective d;
  d.Name = name;
  d.Argument = argument;
  return d;
}

std::string ReachName(Reach r) {
  switch (r) {
    case Reach::kYes:
      return "yes";
    case Reach::kNo:
      return "no";
    case Reach::kMaybe:
      return "maybe";
  }
  return "?";
}

// ON is defined, OFF undefined; nothing is known of any other symbol.
TEST(ConditionHolds, KnownSymbolsDecideAndTheOthersLeaveItOpen) {
  const TSymbols symbols{{"ON", Reach::kYes}, {"OFF", Reach::kNo}};
  struct Case {
    const char* name;
    std::string argument;
    const char* holds;
  } cases[] = {
      {"IFDEF", "ON", "yes"},
      {"IFDEF", "on // a note", "yes"},
      {"IFDEF", "OFF", "no"},
      {"IFDEF", "FPC", "maybe"},
      {"IFNDEF", "OFF", "yes"},
      {"IFNDEF", "FPC", "maybe"},
      {"IF", "defined(ON)", "yes"},
      {"IF", "Defined ( ON ) AND NOT defined(OFF)", "yes"},
      {"IF", "defined OFF", "no"},
      {"IF", "undefined(OFF)", "yes"},
      // A known part decides where the others cannot change the outcome.
      {"IF", "defined(OFF) and defined(FPC)", "no"},
      {"IF", "defined(ON) or defined(FPC)", "yes"},
      {"ELSEIF", "defined(ON) and defined(FPC)", "maybe"},
      {"IF", "not (defined(OFF) or defined(OFF))", "yes"},
      // What the reader does not evaluate leaves the branch open.
      {"IF", "defined(OFF) and (FPC_FULLVERSION >= 30000)", "maybe"},
      {"IF", "declared(ON)", "maybe"},
      {"IF", "defined(ON", "maybe"},
      {"IF", "defined(ON) defined(ON)", "maybe"},
      {"IF", std::string(100, '('), "maybe"},
      {"IFOPT", "R+", "maybe"},
      {"IFDEF", "", "maybe"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReachName(ConditionHolds(Directive(c.name, c.argument), symbols)), c.holds)
        << c.name << " " << c.argument;
}

TEST(ApplySetting, WhereTheTextMayNotBeReadOnlyASettingThatChangesNothingIsKnown) {
  struct Case {
    const char* name;
    Reach where;
    Reach before;
    const char* after;
  } cases[] = {
      {"DEFINE", Reach::kYes, Reach::kNo, "yes"},    {"UNDEF", Reach::kYes, Reach::kYes, "no"},
      {"DEFINE", Reach::kNo, Reach::kNo, "no"},      {"DEFINE", Reach::kMaybe, Reach::kNo, "maybe"},
      {"DEFINE", Reach::kMaybe, Reach::kYes, "yes"}, {"UNDEF", Reach::kMaybe, Reach::kNo, "no"},
      {"IFDEF", Reach::kYes, Reach::kNo, "no"},
  };
  for (const Case& c : cases) {
    TSymbols symbols{{"X", c.before}};
    ApplySetting(Directive(c.name, "x := 1"), c.where, symbols);
    EXPECT_EQ(ReachName(symbols["X"]), c.after) << c.name;
  }
}

// The unit's own switches are the symbols it sets where it surely reads the
// text: they start undefined. One it sets only where it may not read the
// text may come from the compiler too; those it never sets are unknown.
TEST(OwnSymbols, TheSymbolsSetWhereTheTextIsSurelyRead) {
  TSymbols own =
      OwnSymbols({Directive("DEFINE", "A"), Directive("UNDEF", "b"), Directive("IFDEF", "C"),
                  Directive("DEFINE", "HAS_X"), Directive("ENDIF", ""), Directive("IFDEF", "A"),
                  Directive("DEFINE", "A2"), Directive("ELSE", ""), Directive("DEFINE", "NOT_A"),
                  Directive("ENDIF", ""), Directive("DEFINE", "")});
  EXPECT_EQ(own, (TSymbols{{"A", Reach::kNo}, {"B", Reach::kNo}, {"A2", Reach::kNo}}));
}

}  // namespace symbols_test
}  // namespace scrivane
