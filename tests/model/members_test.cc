/*
 * Checks how property declarations are shortened and how the documented members of a parsed type
 * become child items. The first test feeds single declarations to ShortenPropertyText. The others
 * go through Extract, which parses a source text, runs ExtractMembers on its first declaration and
 * dumps the resulting children as text, one line per child. Comparing that dump as a whole checks
 * order, omissions, access values and descriptions at once.
 */
#include "model/members.h"

#include <gtest/gtest.h>

#include "pascal/unit_parser.h"
#include "snippet.h"

namespace scrivane {
namespace {

struct ShortenCase {
  const char* text;
  const char* shortened;
  // 2 when there is a write accessor, even without a read one; 1 when there is a type but no write
  // accessor; 0 for a bare redeclaration such as "property Count;".
  int access;
};

// The cut runs from the first specifier to the semicolon, so "stored False" and "default kNone" go
// along with the accessors, while a "default;" after that semicolon stays. Specifier words match
// in either case, but a property named Index is left alone. A text without a closing semicolon
// gains one.
TEST(ShortenPropertyText, DropsAccessorsAndIndexSpecifiers) {
  const ShortenCase cases[] = {
      {"property Items[ Idx: Integer ]: TItem read GetItem write SetItem; default;",
       "property Items[ Idx: Integer ]: TItem; default;", 2},
      {"property Name: string read FName;", "property Name: string;", 1},
      {"property Left: Integer index 0 read GetCoord write SetCoord;", "property Left: Integer;",
       2},
      {"property Cells[ Col, Row: Integer ]: string index 2 read GetCell;",
       "property Cells[ Col, Row: Integer ]: string;", 1},
      {"property Value: Integer write SetValue;", "property Value: Integer;", 2},
      {"property Flag: Boolean READ GetFlag WRITE SetFlag stored False;", "property Flag: Boolean;",
       2},
      {"property Kind: TKind read FKind default kNone;", "property Kind: TKind;", 1},
      {"property Data: Pointer read FData", "property Data: Pointer;", 1},
      {"property Index: Integer read FIndex;", "property Index: Integer;", 1},
      // Neither accessor word stands alone: the text stays.
      {"property Ready: Boolean;", "property Ready: Boolean;", 1},
      {"property Count;", "property Count;", 0},
      {"property Count; default;", "property Count; default;", 0},
  };
  for (const ShortenCase& c : cases) {
    PropertyText result = ShortenPropertyText(c.text);
    EXPECT_EQ(result.text, c.shortened) << c.text;
    EXPECT_EQ(result.access, c.access) << c.text;
  }
}

// "kind name access [protected] = decl | description" per child.
std::string DumpChildren(const TDocItem& item) {
  std::string out;
  for (const auto& child : item.Children) {
    // The kind is printed as its enum number, so the expected strings depend on the values of
    // ItemKind: 5 is a routine, 6 a field and 7 a property. A null description prints as "-".
    out += std::to_string(static_cast<int>(child->Kind)) + " " + child->Name + " " +
           std::to_string(child->PropAccess) + (child->IsProtected ? " protected" : "") + " = " +
           child->DeclText + " | " + (child->Description ? Joined(*child->Description) : "-") +
           "\n";
  }
  return out;
}

class ExtractMembersTest : public ::testing::Test {
 protected:
  // Parses the unit and extracts the members of its first declaration.
  std::string Extract(const char* source) {
    auto unit = UnitFromText(source);
    // Has to come first, because the declaration read on the next line is a result of parsing.
    ParseUnit(*unit);
    const TDeclaration* decl = unit->DeclarationAt(0);
    // Returns a text that matches no expected dump, so a source that parses wrongly fails the
    // comparison and does not dereference a missing type.
    if (!decl || decl->IsSimple()) return "no type";
    std::unique_ptr<TDocItem> owned;
    // The item is a class here even when the source declares a record; the members come from the
    // parsed type.
    TDocItem* item = NewDocItem(nullptr, ItemKind::kClass, decl->type->Name, nullptr, "", &owned);
    Settings settings;
    UnitDescriber describer = NewDescriber(*unit, settings, nullptr, nullptr);
    ExtractMembers(item, *decl->type, describer);
    // The dump is a plain string, so it outlives the unit and the item tree, which are destroyed
    // on return.
    return DumpChildren(*item);
  }
};

TEST_F(ExtractMembersTest, EventsFieldsMethodsPropertiesInSourceOrder) {
  // Several members are here to be left out: FHidden is private, NoDoc has no comment, and the
  // comment of Next is on its own line, where the search does not look. After spans two lines, and
  // its comment is found below the second.
  const char* source =
      "unit U;\n"
      "interface\n"
      "type\n"
      "  TFoo = class(TObject)\n"
      "  private\n"
      "    FHidden: Integer;\n"
      "    {* hidden }\n"
      "  protected\n"
      "    FCount: Integer;\n"
      "    {* count field }\n"
      "    procedure Change; virtual;\n"
      "\n"
      "    { plain }\n"
      "    {* change }\n"
      "  public\n"
      "    property Count: Integer read FCount write SetCount;\n"
      "    {* count }\n"
      "    property OnClick: TNotifyEvent read FOnClick write FOnClick;\n"
      "    {* click }\n"
      "    property ONE: Integer index 1 read GetOne;\n"
      "    {* one }\n"
      "    property Onion: Integer read FOnion;\n"
      "    {* onion }\n"
      "    procedure NoDoc;\n"
      "    procedure Next; {* same line }\n"
      "    procedure After(A,\n"
      "      B: Integer);\n"
      "    {* after\n"
      "       indented }\n"
      "    property Count;\n"
      "    {* again }\n"
      "  end;\n"
      "implementation\n"
      "end.\n";
  // Properties starting with exactly "On" lead as events, so Onion counts as one and ONE does not.
  // Fields, methods and the remaining properties follow, in source order within their group. The
  // two Count properties are both kept.
  EXPECT_EQ(Extract(source),
            "7 OnClick 2 = property OnClick: TNotifyEvent; | click\n"
            "7 Onion 1 = property Onion: Integer; | onion\n"
            "6 FCount 2 protected = FCount: Integer; | count field\n"
            "5 Change 2 protected = procedure Change; virtual; | change\n"
            "5 After 2 = procedure After( A, B: Integer ); | after|indented\n"
            "7 Count 2 = property Count: Integer; | count\n"
            "7 ONE 1 = property ONE: Integer; | one\n"
            "7 Count 0 = property Count; | again\n");
}

TEST_F(ExtractMembersTest, RecordFieldsShareTheirComment) {
  // The text of a field starts at its own name, so X shows "X, Y: Integer;" and Y only "Y:
  // Integer;". Tag has no comment and is dropped.
  const char* source =
      "unit U;\n"
      "interface\n"
      "type\n"
      "  TPoint = record\n"
      "    X, Y: Integer;\n"
      "    {* coordinates }\n"
      "    Tag: Pointer;\n"
      "  end;\n"
      "implementation\n";
  // Both names of the list end on the same line, so both find the comment.
  EXPECT_EQ(Extract(source),
            "6 X 2 = X, Y: Integer; | coordinates\n"
            "6 Y 2 = Y: Integer; | coordinates\n");
}

}  // namespace
}  // namespace scrivane
