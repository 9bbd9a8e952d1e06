#include "model/decl_text.h"

#include <gtest/gtest.h>

#include "snippet.h"

namespace scrivane {
namespace {

struct DeclTextCase {
  const char* source;
  const char* text;
};

// The whole snippet, from its start to column 0 of the line after its last.
std::string WholeText(const char* source) {
  auto unit = UnitFromText(source);
  return DeclarationText(*unit, TSourcePos{0, 0}, TSourcePos{0, unit->Lines.Count()});
}

TEST(DeclarationText, SpacingRules) {
  const DeclTextCase cases[] = {
      {"procedure Foo(A: Integer; B: string);", "procedure Foo( A: Integer; B: string );"},
      {"  function   Bar : Integer ;", "function Bar: Integer;"},
      {"property Items[Idx: Integer]: TItem read GetItem; default;",
       "property Items[ Idx: Integer ]: TItem read GetItem; default;"},
      // Groups nest; "." is no punctuation of the rules and gets a space.
      {"procedure P(const A: array[0..1] of Byte);",
       "procedure P( const A: array[ 0 . . 1 ] of Byte );"},
      // An opening "(" or "[" always follows directly.
      {"procedure P(A: Integer = (1 + 2));", "procedure P( A: Integer =( 1 + 2 ) );"},
      // "^" follows directly inside a group only.
      {"procedure P(A: ^Integer);", "procedure P( A:^ Integer );"},
      {"PInt = ^Integer;", "PInt = ^ Integer;"},
      {"X = A * B;", "X = A* B;"},
      {"Name = 'It''s';", "Name = 'It''s';"},
      // The section words end the text outside groups, in any letter case.
      {"TFoo = class(TObject) private FX: Integer; end;", "TFoo = class( TObject )"},
      {"TRec = record X: Integer; END;", "TRec = record X: Integer;"},
      {"TFoo = class Protected", "TFoo = class"},
      // Inside a group they are ordinary names.
      {"procedure P(end: Integer);", "procedure P( end: Integer );"},
      // Comments vanish and lines join with one space.
      {"procedure Foo(\n  A: Integer; { first }\n  B: string);  // done",
       "procedure Foo( A: Integer; B: string );"},
      // Unbalanced groups end with the text.
      {"procedure Foo(A: Integer;", "procedure Foo( A: Integer;"},
      {"procedure Foo(A: [(", "procedure Foo( A:[("},
      {"", ""},
  };
  for (const DeclTextCase& c : cases) EXPECT_EQ(WholeText(c.source), c.text) << c.source;
}

TEST(DeclarationText, ATypeIsWrittenThroughTheEndOfAnAnonymousRecord) {
  struct Case {
    const char* source;
    DeclText kind;
    const char* text;
  } cases[] = {
      {"TA = array[0..1] of packed record A: Byte; end; // x", DeclText::kType,
       "TA = array[ 0 . . 1 ] of packed record A: Byte; end;"},
      {"TA = array of array of record A: record B: Byte; end; end;", DeclText::kType,
       "TA = array of array of record A: record B: Byte; end; end;"},
      {"TF = file of record A: Byte; end deprecated;", DeclText::kType,
       "TF = file of record A: Byte; end deprecated;"},
      // A record's own "end", and any in a variable's type, end the text.
      {"TR = record A: Byte; end;", DeclText::kType, "TR = record A: Byte;"},
      {"V: array of record A: Byte; end;", DeclText::kOther, "V: array of record A: Byte;"},
  };
  for (const Case& c : cases) {
    auto unit = UnitFromText(c.source);
    EXPECT_EQ(DeclarationText(*unit, TSourcePos{0, 0}, TSourcePos{0, 1}, c.kind), c.text)
        << c.source;
  }
}

TEST(DeclarationText, TypeArgumentsOnlyWhereTypesStand) {
  struct Case {
    const char* source;
    DeclText kind;
    const char* text;
  } cases[] = {
      // Comparisons keep the spacing of every mark.
      {"B = 3 <> 4;", DeclText::kOther, "B = 3 < > 4;"},
      {"C = (X < Y, Y > X);", DeclText::kOther, "C =( X < Y, Y > X );"},
      {"procedure P(A: TList<T>; B: Boolean = X < Y);", DeclText::kOther,
       "procedure P( A: TList<T>; B: Boolean = X < Y );"},
      {"V: array[0..A<B] of TList<T>;", DeclText::kOther, "V: array[ 0 . . A < B ] of TList<T>;"},
      // The declared name's parameters, and the types of a declaration.
      {"D: TList<Integer> = nil;", DeclText::kOther, "D: TList<Integer> = nil;"},
      {"function Map<R>(X: R): TList<R>;", DeclText::kOther, "function Map<R>( X: R ): TList<R>;"},
      {"TFoo = TList<Integer>;", DeclText::kType, "TFoo = TList<Integer>;"},
      {"TFoo<T> = Y<X;", DeclText::kOther, "TFoo<T> = Y < X;"},
      {"TMap = class(TPair<string, TObject>, IGet<string>)", DeclText::kType,
       "TMap = class( TPair<string, TObject>, IGet<string> )"},
      {"TH = class helper(TList<T>) for TList<T>", DeclText::kType,
       "TH = class helper( TList<T> ) for TList<T>"},
      {"TP = procedure(A: TList<T> = nil; N: Integer = A<B);", DeclText::kType,
       "TP = procedure( A: TList<T> = nil; N: Integer = A < B );"},
  };
  for (const Case& c : cases) {
    auto unit = UnitFromText(c.source);
    EXPECT_EQ(DeclarationText(*unit, TSourcePos{0, 0}, TSourcePos{0, 1}, c.kind), c.text)
        << c.source;
  }
}

TEST(DeclarationText, StopsAtTheLimit) {
  auto unit = UnitFromText("x: Integer; y: string;\nz: Byte;");
  // A token that begins at the limit is left out.
  EXPECT_EQ(DeclarationText(*unit, TSourcePos{0, 0}, TSourcePos{12, 0}), "x: Integer;");
  EXPECT_EQ(DeclarationText(*unit, TSourcePos{11, 0}, TSourcePos{0, 1}), "y: string;");
  EXPECT_EQ(DeclarationText(*unit, TSourcePos{22, 0}, TSourcePos{8, 1}), "z: Byte;");
  EXPECT_EQ(DeclarationText(*unit, TSourcePos{5, 0}, TSourcePos{5, 0}), "");
  // A limit far beyond the text ends with the text.
  EXPECT_EQ(DeclarationText(*unit, TSourcePos{22, 0}, TSourcePos{0, 1000}), "z: Byte;");
}

TEST(DeclarationText, GroupsDoNotTestTheStartOfTheirTokens) {
  // Inside a group, only the reading position is held against the limit: the
  // token that ends exactly at the limit is still taken.
  auto unit = UnitFromText("Foo(A, B)");
  EXPECT_EQ(DeclarationText(*unit, TSourcePos{0, 0}, TSourcePos{5, 0}), "Foo( A");
  EXPECT_EQ(DeclarationText(*unit, TSourcePos{0, 0}, TSourcePos{6, 0}), "Foo( A,");
}

TEST(DeclarationText, DeepNestingIsHandled) {
  std::string source = "procedure P(" + std::string(100000, '(');
  EXPECT_EQ(WholeText(source.c_str()), source.substr(0, 9) + " P" + source.substr(11));
}

}  // namespace
}  // namespace scrivane
