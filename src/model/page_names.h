// The page names of a library. LinkName spells a name as page names and
// anchors spell it; PageName names every page and anchor of the site. The
// registry gives each page file out once while the library is frozen: a
// page whose name another page has already (the same class name in two
// units, a class named Index or Top_TFoo, a name that differs from another
// only in letter case, a device name on Windows) gets a name of its own, the
// name with "-2" (or the next free number) before its extension, which the
// item keeps, so every link follows. A name that would pass the longest
// file name a file system takes (255 bytes, a frame's "left_" and the
// number included) is cut, with a hash of the whole name in its place, so
// that every legal Pascal name gets a page. Sample pages take their names
// from it in the order the pages name them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/doc_item.h"
#include "support/text_list.h"

namespace scrivane {

// A name as page names and anchors spell it: ASCII letters in lower case,
// digits, "_", "-", "." and "#" as they are, and every other byte written as
// "-" and its two hexadecimal digits (a Windows-1251 "\xC0" becomes "-c0",
// the blank and "+" of "operator +" become "-20" and "-2b"). Every address
// of the site is ASCII, so that a link names the file it was written to on
// every file system, and meets its anchor whatever code page the browser
// reads the pages in. Spelling a spelt name again changes nothing.
std::string LinkName(std::string_view name);

// The page of a unit or class item (its PageFile once the library is
// frozen, else its own name), or for any other item its parent's page with
// its anchor.
std::string PageName(const TDocItem* item);
// The page a unit or class item has by its own name.
std::string OwnPageName(const TDocItem* item);
// The anchor of an item on its parent's page: its Anchor once the library
// is frozen, else its name as LinkName spells it.
std::string AnchorName(const TDocItem* item);
// Gives the items of a unit page that come after another of their name in
// the unit, with other type parameters (TAction<T1, T2> after TAction<T>),
// anchors of their own: the name and the count of their type parameters
// after "_" ("taction_2"). A name looked up finds the first of its items,
// whose anchor is the name.
void NameAnchors(TDocItem* unit);
// The names a generic's parameter text declares, in order: "<T: class,
// constructor; U>" declares T and U (the constraints are no names of it).
std::vector<std::string> TypeParamNames(const std::string& params);

// The longest file name (in bytes) that the file systems of Linux, macOS
// and Windows take; page names are ASCII, so bytes are characters.
inline constexpr size_t kMaxPageFileName = 255;

// The name as the registry gives it out when no other page has it: itself,
// or when a file of its set (with `frames`, the "top_", "left_" and "main_"
// frames too) would be longer than kMaxPageFileName, its beginning, "-" and
// 16 hexadecimal digits of a hash of the whole name, with its extension.
std::string FittedPageName(const std::string& name, bool frames);

// The own file name of a sample page, without ".htm": the title's letters,
// digits, "+", "-" and "_" (so the page cannot land outside the result
// folder whatever the title says), or "sample" when none is left.
std::string SampleFileName(const std::string& title);

class PageNameRegistry {
 public:
  // The fixed names index.htm and bat.htm are taken from the start.
  PageNameRegistry();
  // Gives the item (a unit, or with `frames` a class with its frameset and
  // three frames) its page name, the first free one from its own.
  void ClaimItem(TDocItem* item, bool frames, const std::string& who);
  // The file name of a sample page whose own name is `name`: the same name
  // for the same title and lines, a name of its own for another sample page
  // or when a page has the name already.
  std::string ClaimSample(const std::string& name, const std::string& title,
                          const TTextList& lines);
  // One line for all the unit and class pages that have names of their own
  // (a library with a unit of one name per target has thousands); empty
  // when there are none.
  std::string RenamingWarning() const;

 private:
  bool Blocked(const std::vector<std::string>& names, std::string& why) const;
  void Take(const std::vector<std::string>& names, const std::string& who);
  std::string Claim(const std::string& name, bool frames, const std::string& who, std::string& why);

  // By the name in lower case (names that differ only in letter case are
  // one file where letter case is not told apart): who has it, for messages.
  std::unordered_map<std::string, std::string> taken_;
  // Title and lines of each sample page -> its name.
  std::unordered_map<std::string, std::string> samples_;
  int renamings_ = 0;
  std::string first_renaming_;
};

}  // namespace scrivane
