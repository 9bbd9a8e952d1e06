// The glossary. Entries are kept in Run().Glossary, grouped by lower-case
// name; the groups follow byte order and each group keeps its own order.
//
// The insertion rule walks the entries from the first and stops at the first
// entry whose lower-case name is greater than the new one's, or at one with
// the same lower-case name where the unit name (or else the class name)
// decides, or at an exact duplicate. Every entry before the new name's group
// has a smaller lower-case name and lets the walk pass, and the first entry
// after the group stops it, so walking only that group gives the same list.
#include "site/glossary.h"

#include <memory>
#include <set>

#include "model/run_state.h"
#include "render/links.h"
#include "site/page_files.h"
#include "support/program_state.h"
#include "support/text.h"

namespace scrivane {

namespace {

// Address of the entry: its class's page, else its unit's page, with the
// lower-case name as anchor unless the entry is the page's own item.
std::string EntryTarget(const TGlossaryEntry& e) {
  const TDocItem* owner = e.Class ? e.Class : e.Unit;
  std::string target = PageName(owner);
  if (e.Name != owner->Name) target += "#" + LinkName(e.Name);
  return target;
}

std::string EntryLabel(const TGlossaryEntry& e) {
  if (e.Unit && e.Name == e.Unit->Name) return UnitFileName(e.Unit);
  if (e.Class && e.Class->Name == e.Name) {
    std::string kind = ClassKindWord(e.Class);
    return e.Name + " " + (kind.empty() ? std::string("type") : kind);
  }
  return e.Name;
}

void WriteLetterBar(TTextList& out) {
  std::set<char> initials;
  for (const auto& [lower, group] : Run().Glossary)
    for (const auto& e : group)
      if (!e->Name.empty()) initials.insert(UpperChar(e->Name[0]));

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

void AddGlossaryName(RenderContext& ctx, const std::string& name, TDocItem* unit, TDocItem* cls) {
  if (ctx.glossary != nullptr)
    ctx.glossary->push_back(TGlossaryName{name, unit, cls});
  else
    AddGlossaryEntry(name, unit, cls);
}

void AddGlossaryEntry(const std::string& name, TDocItem* unit, TDocItem* cls) {
  auto entry = std::make_unique<TGlossaryEntry>();
  entry->Name = name;
  entry->Unit = unit;
  entry->Class = cls;
  Run().Glossary[LowerText(name)].Insert(std::move(entry));
}

void WriteGlossary(TTextList& out) {
  out.Append("<a name=\"Glossary\"></a><h2 align=\"center\"><font color=\"#" +
             Program().settings.Colors.HdColor + "\" face=\"Arial\">Glossary</font></h2>");
  WriteLetterBar(out);
  out.Append("<p>");
  char last = ' ';
  for (const auto& [lower, group] : Run().Glossary) {
    for (const auto& entry : group) {
      const TGlossaryEntry& e = *entry;
      char initial = UpperChar((e.Name + "A")[0]);
      if (initial != last) {
        last = initial;
        if (static_cast<unsigned char>(initial) > 'A') out.Append("<br>");
        out.Append(std::string("<a name=glossary_") + initial + "></a>");
      }
      if (!e.Class && !e.Unit) continue;
      std::string line = "<a href=\"" + EntryTarget(e) + "\"><b>" + EntryLabel(e) + "</b></a>";
      if (e.Class && e.Name != e.Class->Name)
        line += "; <a href=\"" + PageName(e.Class) + "\">" + e.Class->Name + "</a>." + e.Name;
      if (e.Unit && e.Name != e.Unit->Name)
        line += " (<a href=\"" + PageName(e.Unit) + "\">" + UnitFileName(e.Unit) + "</a> )";
      out.Append(line + "<br>");
    }
  }
  out.Append("</p>");
}

}  // namespace scrivane
