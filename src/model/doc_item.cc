#include "model/doc_item.h"

#include "model/run_state.h"
#include "support/text.h"

namespace scrivane {

namespace {

// Replaces each topic-anchor line ("|<#name>title", trimmed) of the item's
// description by its anchor and registers the topic in the run.
void RegisterTopicAnchors(TDocItem* item, TTopicAnchors& anchors) {
  TTextList& lines = *item->Description;
  for (int i = 0; i < lines.Count(); ++i) {
    std::string line = TrimText(lines.ItemText(i));
    if (line.compare(0, 3, "|<#") != 0) continue;
    std::string t = TextFrom(line, 4);  // not trimmed again: blanks after "|<#" stay in the name
    int p = CharPos(t, '>');
    if (p == -1) continue;
    std::string name = t.substr(0, static_cast<size_t>(p) - 1);
    lines.ReplaceAt(i, "| <a name=\"" + name + "\">");
    auto entry = std::make_unique<TGlossaryEntry>();
    entry->Name = name;
    entry->Title = TrimText(TextFrom(t, p + 1));
    if (entry->Title.empty()) entry->Title = item->DeclText;
    entry->Item = item;
    if (item->Kind == ItemKind::kUnit) entry->Unit = item;
    entry->Class = item->Kind == ItemKind::kClass ? item : item->Parent;
    anchors.push_back(std::move(entry));
  }
}

}  // namespace

TDocItem* NewDocItem(TDocItem* parent, ItemKind kind, const std::string& name,
                     std::unique_ptr<TTextList> description, const std::string& decl_text,
                     std::unique_ptr<TDocItem>* owned, TTopicAnchors* anchors) {
  auto item = std::make_unique<TDocItem>();
  item->Kind = kind;
  item->Name = name;
  item->DeclText = decl_text;
  item->Description = std::move(description);
  TDocItem* result = item.get();
  if (parent) {
    item->Parent = parent;
    parent->Children.push_back(std::move(item));
    ++Run().ItemsVersion;
  } else if (owned) {
    *owned = std::move(item);
  } else {
    // Nobody to hand it to: the run keeps it, so the pointer stays valid.
    Run().UnitItems.push_back(std::move(item));
    ++Run().ItemsVersion;
  }
  if (result->Description) RegisterTopicAnchors(result, anchors ? *anchors : Run().TopicAnchors);
  return result;
}

}  // namespace scrivane
