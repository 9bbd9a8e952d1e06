#include "support/argument_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"

namespace scrivane {
namespace {

TEST(ArgumentLine, JoinedArgumentsSplitBackIntoTheSameParameters) {
  std::vector<std::string> args = {"prog", "C:\\My Sources", "", "-no", "a\tb", "x"};
  std::string line = JoinArguments(args);
  EXPECT_EQ(line, "prog \"C:\\My Sources\" \"\" -no \"a\tb\" x");
  // The empty argument is no parameter of the command line.
  EXPECT_EQ(CommandLineParam(line, 1), "C:\\My Sources");
  EXPECT_EQ(CommandLineParam(line, 2), "-no");
  EXPECT_EQ(CommandLineParam(line, 3), "a\tb");
  EXPECT_EQ(CommandLineParam(line, 4), "x");
  EXPECT_EQ(JoinArguments({}), "");
}

TEST(ArgumentLine, QuotingForTheRuntimeKeepsQuotesAndBackslashes) {
  struct Case {
    const char* arg;
    const char* quoted;
  } cases[] = {
      {"plain", "plain"},
      {"C:\\dir\\", "C:\\dir\\"},  // no quotes needed: backslashes stay single
      {"", "\"\""},
      {"a b", "\"a b\""},
      {"tab\there", "\"tab\there\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},    // inner quotes escaped
      {"C:\\My Dir\\", "\"C:\\My Dir\\\\\""},  // a backslash before the closing quote doubled
      {"a\\\"b", "\"a\\\\\\\"b\""},            // backslash then quote: 2n+1 backslashes
      {"a\\\\b c", "\"a\\\\b c\""},            // backslashes not before a quote stay as they are
      {"file:///C:/x y", "\"file:///C:/x y\""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteArgumentForRuntime(c.arg), c.quoted) << c.arg;
}

}  // namespace
}  // namespace scrivane
