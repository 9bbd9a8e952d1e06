// The glossary section. The library keeps the entries grouped by lower-case
// name; the groups follow byte order and each group keeps its own order
// (model/glossary_group.h). The section writes them in that order, with an
// anchor for each initial the letter bar links to.
#include "output/classic/glossary.h"

#include <memory>
#include <set>

#include "output/classic/links.h"
#include "output/classic/page_files.h"
#include "support/text.h"

namespace scrivane {

namespace {

// A new output line starts at each letter that has entries. With names under C only, the first
// line holds the opening, A and B, and the second holds C's link and D to Z.
void WriteLetterBar(const Library& library, TTextList& out) {
  std::set<char> initials;
  for (const auto& [lower, group] : library.Glossary)
    for (const TGlossaryEntry& e : group)
      if (!e.Name.empty()) initials.insert(UpperChar(e.Name[0]));

  std::string bar = "<p align=center><font face=\"Arial\"><b>";
  for (char x = 'A'; x <= 'Z'; ++x) {
    std::string letter(1, x);
    if (initials.count(x)) {
      out.Append(bar);
      bar = "[&nbsp;<a href=#glossary_" + letter + ">" + letter + "</a>&nbsp;] ";
    } else {
      bar += "[&nbsp;" + letter + "&nbsp;] ";
    }
    if (x == 'M') bar += "<br>";
  }
  out.Append(bar + "</b></font></p>");
}

}  // namespace

// The entry must have a class or a unit, since the owner's page and name are read here;
// WriteGlossary skips entries with neither before it calls this.
std::string GlossaryEntryTarget(const TGlossaryEntry& e) {
  const TDocItem* owner = e.Class ? e.Class : e.Unit;
  std::string target = PageName(owner);
  if (e.Name != owner->Name) target += "#" + LinkName(e.Name);
  return target;
}

std::string GlossaryEntryLabel(const TGlossaryEntry& e) {
  if (e.Unit && e.Name == e.Unit->Name) return UnitFileName(e.Unit);
  if (e.Class && e.Class->Name == e.Name) {
    std::string kind = ClassKindWord(e.Class);
    return std::string(e.Name) + " " + (kind.empty() ? std::string("type") : kind);
  }
  return std::string(e.Name);
}

void WriteGlossary(const Settings& settings, const Library& library, TTextList& out) {
  out.Append("<a name=\"Glossary\"></a><h2 align=\"center\"><font color=\"#" +
             settings.Colors.HdColor + "\" face=\"Arial\">Glossary</font></h2>");
  WriteLetterBar(library, out);
  out.Append("<p>");
  char last = ' ';
  for (const auto& [lower, group] : library.Glossary) {
    for (const TGlossaryEntry& e : group) {
      char initial = UpperChar(e.Name.empty() ? 'A' : e.Name[0]);
      // One anchor per initial relies on equal initials standing together, which the byte order of
      // the lower-case names gives. The anchor is written before the owner test below, so a
      // letter's link in the bar has its target even when the letter's first entry is skipped.
      if (initial != last) {
        last = initial;
        // The cast makes character codes above 127 count as greater than A where char is signed. A
        // itself and lower codes get no break.
        if (static_cast<unsigned char>(initial) > 'A') out.Append("<br>");
        out.Append(std::string("<a name=glossary_") + initial + "></a>");
      }
      if (!e.Class && !e.Unit) continue;
      std::string line =
          "<a href=\"" + GlossaryEntryTarget(e) + "\"><b>" + GlossaryEntryLabel(e) + "</b></a>";
      // A member Draw of TShape reads "Draw; TShape.Draw" and then its unit in parentheses; an
      // entry for TShape itself gets the unit only.
      if (e.Class && e.Name != e.Class->Name)
        line += "; <a href=\"" + PageName(e.Class) + "\">" + e.Class->Name + "</a>." +
                std::string(e.Name);
      if (e.Unit && e.Name != e.Unit->Name)
        line += " (<a href=\"" + PageName(e.Unit) + "\">" + UnitFileName(e.Unit) + "</a> )";
      out.Append(line + "<br>");
    }
  }
  out.Append("</p>");
}

}  // namespace scrivane
