/*
 * Supplies the words and small HTML fragments shown around an item: its kind, its place in the
 * source, links to its neighbours and its picture. The functions keep no state between calls; two
 * return text for the caller to place, and two append straight to the output list and may add
 * nothing.
 */
#include "output/modern/items.h"

#include "model/page_names.h"
#include "model/source_place.h"
#include "output/classic/page_files.h"
#include "output/modern/html.h"
#include "support/text.h"

namespace scrivane {

std::string KindWord(const TDocItem* item) {
  const TDocItem* parent = item->Parent;
  // Membership is tested first, because the same kind has another name inside a class or record: a
  // routine there is a method, and whatever is neither routine nor property counts as a field.
  if (parent != nullptr &&
      (parent->Kind == ItemKind::kClass || parent->Kind == ItemKind::kRecord)) {
    switch (item->Kind) {
      case ItemKind::kRoutine:
        return "method";
      case ItemKind::kProperty:
        return BeginsWithOn(item->Name) ? "event" : "property";
      default:
        return "field";
    }
  }
  switch (item->Kind) {
    case ItemKind::kUnit:
      return "unit";
    case ItemKind::kClass: {
      std::string word = ClassKindWord(item);
      return word.empty() ? "class" : word;
    }
    case ItemKind::kRecord:
      return "record";
    case ItemKind::kType:
      return "type";
    case ItemKind::kConst:
      // Resource strings share the constant kind, so only the keyword tells them apart.
      return SameTextAscii(item->Keyword, "resourcestring") ? "resource string" : "constant";
    case ItemKind::kRoutine:
      return "routine";
    case ItemKind::kVar:
      return "variable";
    case ItemKind::kProperty:
      return "property";
    case ItemKind::kThreadvar:
      return "thread variable";
    case ItemKind::kNone:
      break;
  }
  return "item";
}

void WriteItemFacts(TTextList& out, const TDocItem* item, const std::string& condition,
                    const std::vector<std::string>& marks) {
  std::string line;
  // A line number of zero or less leaves the place out; the marks may still fill the paragraph.
  if (item->Line > 0) line = HtmlText(ShownFile(item)) + ", line " + IntToText(item->Line);
  for (const std::string& mark : marks) line += " <span class=\"mark\">" + mark + "</span>";
  // Each mark brings a leading blank, which has to be trimmed when no place stands before it.
  if (!line.empty()) out.Append("<p class=\"source\">" + TrimText(line) + "</p>");
  if (!condition.empty())
    out.Append("<p class=\"platform\">Only when " + HtmlText(condition) + "</p>");
}

std::string NeighbourLinks(const TDocItem* prev, const TDocItem* next, const std::string& label) {
  if (prev == nullptr && next == nullptr) return std::string();
  auto shown = [](const TDocItem* item) {
    // Units appear under their file names, other items under their own names.
    return HtmlText(item->Kind == ItemKind::kUnit ? UnitFileName(item) : item->Name);
  };
  std::string line = "<nav class=\"neighbours\" aria-label=\"" + label + "\">";
  if (prev != nullptr)
    line += "<a rel=\"prev\" href=\"" + PageName(prev) + "\">&larr; " + shown(prev) + "</a>";
  if (next != nullptr)
    line += "<a rel=\"next\" href=\"" + PageName(next) + "\">" + shown(next) + " &rarr;</a>";
  return line + "</nav>";
}

void WriteClassPicture(const RenderContext& ctx, TTextList& out, const TDocItem* cls, bool link) {
  std::string base = LowerText(cls->Name);
  for (const char* ending : {".gif", ".jpg"}) {
    // The endings are tried in order, so for TCircle an existing tcircle.gif hides tcircle.jpg.
    // Without a sink there is nowhere to look, and no picture is written.
    if (ctx.sink == nullptr || !ctx.sink->HasFile(base + ending)) continue;
    std::string image = "<img class=\"picture\" src=\"" + base + ending + "\" alt=\"Picture of " +
                        HtmlText(cls->Name) + "\">";
    out.Append(link ? "<a href=\"" + PageName(cls) + "\">" + image + "</a>" : image);
    return;
  }
}

}  // namespace scrivane
