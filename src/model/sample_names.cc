#include "model/sample_names.h"

#include "model/class_walk.h"

namespace scrivane {

namespace {

void NameSamples(Markup& markup, PageNameRegistry& names);

void NameSamples(const std::unique_ptr<Markup>& markup, PageNameRegistry& names) {
  if (markup) NameSamples(*markup, names);
}

// The sample pages of a text, each before those its own page names.
void NameSamples(Markup& markup, PageNameRegistry& names) {
  for (MarkupNode& node : markup) {
    if (node.Kind == MarkupKind::kSample) {
      MarkupBlock& sample = *node.Block;
      if (sample.PageName.empty())
        sample.PageName =
            names.ClaimSample(SampleFileName(node.Text) + ".htm", node.Text, sample.SampleLines);
      NameSamples(sample.Content, names);
    } else if (node.Kind == MarkupKind::kCode) {
      for (CodeLine& line : node.Block->Code) NameSamples(line.Description, names);
    }
  }
}

// A text the writers only read, named in place: the library is not frozen
// yet, and the texts of every item are its own.
void NameSamplesOf(const Markup& markup, PageNameRegistry& names) {
  NameSamples(const_cast<Markup&>(markup), names);
}

void NameUnitPage(TDocItem* unit, PageNameRegistry& names) {
  NameSamples(unit->Doc, names);
  for (const auto& child : unit->Children) {
    NameSamples(child->Doc, names);
    if (child->Kind != ItemKind::kRecord) continue;
    for (TRecordRow& row : child->Rows) {
      NameSamples(row.NoteDoc, names);
      NameSamples(row.CommentDoc, names);
    }
    NameSamples(child->TasksDoc, names);
  }
}

void NameClassPages(TDocItem* cls, PageNameRegistry& names, bool on_names) {
  NameSamples(cls->DeclDoc, names);
  NameSamples(cls->Doc, names);
  const MemberCategory sections[] = {{ItemKind::kProperty, false, on_names},
                                     {ItemKind::kRoutine, false, on_names},
                                     {ItemKind::kProperty, true, on_names},
                                     {ItemKind::kVar, false, on_names}};
  const int counts[] = {CountProperties(cls, true), CountMethods(cls, true), CountEvents(cls, true),
                        CountFields(cls, true)};
  for (int s = 0; s < 4; ++s) {
    if (counts[s] <= 0) continue;
    ForEachSection(cls, sections[s], [&](const TDocItem* owner, bool) {
      for (const auto& member : owner->Children) {
        if (!InCategory(member.get(), sections[s])) continue;
        if (HasOwnDescription(member.get()))
          NameSamplesOf(member->Doc, names);
        else if (member->InheritedDoc)
          NameSamplesOf(*member->InheritedDoc, names);
      }
    });
  }
  NameSamples(cls->TasksDoc, names);
}

}  // namespace

void NameSamplePages(Library& library, PageNameRegistry& names, bool on_names) {
  for (const auto& unit : library.Units) {
    NameUnitPage(unit.get(), names);
    for (const auto& child : unit->Children)
      if (child->Kind == ItemKind::kClass) NameClassPages(child.get(), names, on_names);
  }
}

}  // namespace scrivane
