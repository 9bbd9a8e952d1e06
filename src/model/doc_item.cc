/*
 * Builds model items and links each to its parent before scanning its description, because the
 * topic anchors found there take their class from that link.
 */
#include "model/doc_item.h"

#include "support/text.h"

namespace scrivane {

namespace {

// Registers the topic of each topic-anchor line ("|<#name>title") of the
// item's description, wherever in the description it stands.
void RegisterTopicAnchors(TDocItem* item, TTopicAnchors& anchors) {
  for (const std::string& line : item->Description->items) {
    std::string name, title;
    if (!TopicAnchorLine(line, name, title)) continue;
    TTopicAnchor anchor;
    anchor.Name = name;
    anchor.Title = TrimText(title);
    // A title of blanks alone gives way to the item's declaration text.
    if (anchor.Title.empty()) anchor.Title = item->DeclText;
    anchor.Item = item;
    if (item->Kind == ItemKind::kUnit) anchor.Unit = item;
    // A method yields its class, a routine directly under a unit yields the unit item, and a unit
    // yields null.
    anchor.Class = item->Kind == ItemKind::kClass ? item : item->Parent;
    anchors.push_back(std::move(anchor));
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
  // Either move below empties `item`, so later steps use this pointer; without parent and `owned`
  // the item dies on return.
  TDocItem* result = item.get();
  if (parent) {
    item->Parent = parent;
    parent->Children.push_back(std::move(item));
  } else if (owned) {
    *owned = std::move(item);
  }
  if (result->Description && anchors) RegisterTopicAnchors(result, *anchors);
  return result;
}

}  // namespace scrivane
