// Reading description files. Each file is parsed whole by the small XML
// reader; its packages hold modules, a module its own text, its elements and
// its topics. The text of an element is gathered section by section (short,
// descr, notes, version, examples, errors, seealso) and its description
// markup mapped by BlocksFromXml. Links (link=) are settled once every file
// is read, since they may name elements of later files; a link that names
// another link's element takes the text that one settles on.
#include "model/description_files.h"

#include <unordered_set>
#include <utility>

#include "markup/plain_text.h"
#include "model/decl_text.h"
#include "pascal/source_text.h"
#include "pascal/source_unit.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/text.h"
#include "support/xml.h"

namespace scrivane {

namespace {

// How many links one text may be passed on through; a longer chain (or a
// ring) leaves the rest with their own texts.
constexpr int kMaxLinkChain = 16;
// How many names the warnings about elements show.
constexpr size_t kNamesShown = 5;

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == ':' || c == '.';
}

// Blanks collapsed and trimmed: a title or a name written over several lines.
std::string OneLine(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (IsBlank(c) || c == '\n' || c == '\r') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::string FolderOf(const std::string& path) {
  size_t cut = path.find_last_of(std::string("/") + platform::PathSeparator());
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// "a, b, c" of the first names, with how many more there are.
std::string NameList(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
    if (i > 0) out += ", ";
    out += names[i];
  }
  if (names.size() > kNamesShown)
    out += " and " + std::to_string(names.size() - kNamesShown) + " more";
  return out;
}

// What one element, module or topic says, section by section.
struct Sections {
  Markup first;
  Markup body;
  Markup raises;    // kParam nodes
  Markup see_also;  // kLink nodes
  std::vector<const XmlNode*> topics;
};

Markup Assembled(Sections& s) {
  Markup out = std::move(s.first);
  for (MarkupNode& n : s.body) out.push_back(std::move(n));
  if (!s.raises.empty()) out.push_back(MarkupOf(MarkupKind::kRaises, std::move(s.raises)));
  if (!s.see_also.empty()) out.push_back(MarkupOf(MarkupKind::kSeeAlso, std::move(s.see_also)));
  return out;
}

void Append(Markup& to, Markup nodes) {
  for (MarkupNode& n : nodes) to.push_back(std::move(n));
}

// A link= waiting for every file to be read.
struct PendingLink {
  std::string module;   // key
  std::string element;  // key
  std::string target;   // the id as written
};

struct Reader {
  DescriptionFiles& out;
  const SourceReader& reader;
  std::string source_root;  // real path, or empty when it cannot be located
  std::vector<PendingLink> links;
  // The file being read.
  std::string file;
  std::string folder;
  std::string folder_root;

  bool InsideARoot(const std::string& real_path) const {
    return (!source_root.empty() && PathIsInside(real_path, source_root)) ||
           (!folder_root.empty() && PathIsInside(real_path, folder_root));
  }

  void Warn(const std::string& text) { out.Warnings.push_back(file + ": " + text); }

  // The code sample of an example file, or none.
  void Example(const XmlNode& node, Markup& body) {
    std::string name = TrimText(node.Attribute("file"));
    if (name.empty()) {
      // Forgiving: an example written in place.
      std::string text = node.InnerText();
      if (!TrimText(text).empty()) {
        TTextList lines;
        lines.AssignText(text, false);
        while (lines.Count() > 0 && TrimText(lines.ItemText(0)).empty()) lines.DeleteAt(0);
        body.push_back(PlainCodeSample(lines));
      }
      return;
    }
    if (FileExtPart(FileNamePart(name)).empty()) name += ".pp";
    const char separator = platform::PathSeparator();
    bool absolute = name[0] == '/' || name[0] == separator || (name.size() > 1 && name[1] == ':');
    std::string path = absolute ? name : folder + name;
    SourceLocation where;
    if (!reader.Locate(path, where)) {
      Warn("the example " + path + " is not there; it is left out.");
      return;
    }
    if (!InsideARoot(where.real_path)) {
      Warn("the example " + path +
           " lies outside the source folder and the folder of its description file; it is not "
           "read.");
      return;
    }
    std::string bytes;
    platform::FileRead read;
    if (!reader.Read(path, bytes, &read)) {
      Warn("the example " + path + " cannot be read: " + read.error + "; it is left out.");
      return;
    }
    out.FilesRead.emplace(path, read.last_write);
    DecodeSourceText(bytes);
    TTextList lines;
    lines.AssignText(bytes, false);
    while (lines.Count() > 0 && TrimText(lines.ItemText(lines.Count() - 1)).empty())
      lines.DeleteAt(lines.Count() - 1);
    body.push_back(PlainCodeSample(lines));
  }

  // The links of a see-also line, wherever they stand in it: some files
  // write a sentence around them, or a paragraph.
  void SeeAlso(const XmlNode& node, Markup& links) {
    for (const XmlNode& child : node.Children) {
      if (child.IsText()) continue;
      if (SameTextAscii(child.Name, "link"))
        Append(links, InlineFromXml({child}, out.UnknownTags));
      else
        SeeAlso(child, links);
    }
  }

  // The sections of an element, a module or a topic; the elements and
  // topics a module holds are not its text.
  Sections Read(const XmlNode& node) {
    Sections s;
    std::set<std::string>& unknown = out.UnknownTags;
    for (const XmlNode& child : node.Children) {
      if (child.IsText()) {
        if (!TrimText(child.Text).empty()) Append(s.body, BlocksFromXml({child}, unknown));
        continue;
      }
      std::string name = LowerText(child.Name);
      if (name == "short") {
        Append(s.first, BlocksFromXml(child.Children, unknown));
      } else if (name == "descr" || name == "version") {
        Append(s.body, BlocksFromXml(child.Children, unknown));
      } else if (name == "notes") {
        // Each note is a paragraph of its own.
        for (const XmlNode& note : child.Children) {
          if (note.IsText() || !SameTextAscii(note.Name, "note"))
            Append(s.body, BlocksFromXml({note}, unknown));
          else
            Append(s.body, BlocksFromXml(note.Children, unknown));
        }
      } else if (name == "example") {
        Example(child, s.body);
      } else if (name == "errors") {
        Markup blocks = BlocksFromXml(child.Children, unknown);
        if (!blocks.empty()) s.raises.push_back(MarkupOf(MarkupKind::kParam, std::move(blocks)));
      } else if (name == "seealso") {
        SeeAlso(child, s.see_also);
      } else if (name == "topic") {
        s.topics.push_back(&child);
      } else if (name != "element" && name != "module" && name != "package") {
        Append(s.body, BlocksFromXml({child}, unknown));
      }
    }
    return s;
  }

  // A topic as a sample page: its short text is the title (escaped: a
  // sample page's title is HTML, as a "|*" line writes it), the rest the
  // page, its own topics sample pages on it.
  MarkupNode Topic(const XmlNode& topic, const std::string& module) {
    Sections s = Read(topic);
    std::string name = OneLine(topic.Attribute("name"));
    const XmlNode* short_node = topic.Child("short");
    std::string title = short_node ? OneLine(short_node->InnerText()) : std::string();
    if (title.empty()) title = name;
    s.first.clear();
    std::vector<const XmlNode*> subtopics = std::move(s.topics);
    Markup content = Assembled(s);
    for (const XmlNode* sub : subtopics) content.push_back(Topic(*sub, module));
    MarkupNode node = MarkupOf(MarkupKind::kSample, std::move(content), HtmlText(title));
    // What tells this page from every other sample page of the help.
    node.Block->SampleLines.Append("topic " + module + "." + name);
    return node;
  }

  void Element(const XmlNode& node, DescriptionModule& module, const std::string& module_key) {
    std::string name = TrimText(node.Attribute("name"));
    if (name.empty()) return;
    std::string key = LowerText(name);
    DescriptionElement element;
    element.Name = name;
    Sections s = Read(node);
    element.Doc = Assembled(s);
    element.Skip = TrimText(node.Attribute("skip")) == "1";
    std::string link = TrimText(node.Attribute("link"));
    auto [at, added] = module.Elements.try_emplace(key);
    if (added) {
      module.Order.push_back(key);
      size_t dot = key.rfind('.');
      if (dot != std::string::npos) module.Children[key.substr(0, dot)].push_back(key);
    } else if (!at->second.Doc.empty()) {
      return;  // the first text stays
    }
    at->second = std::move(element);
    if (!link.empty()) links.push_back(PendingLink{module_key, key, link});
  }

  void Module(const XmlNode& node, std::vector<MarkupNode>& topics_of, DescriptionModule& module,
              const std::string& key) {
    Sections s = Read(node);
    std::vector<const XmlNode*> topics = std::move(s.topics);
    Markup doc = Assembled(s);
    if (module.Doc.empty()) module.Doc = std::move(doc);
    for (const XmlNode& child : node.Children)
      if (!child.IsText() && SameTextAscii(child.Name, "element")) Element(child, module, key);
    for (const XmlNode* topic : topics) topics_of.push_back(Topic(*topic, module.Name));
  }

  void File(const std::string& path, std::map<std::string, Markup>& topics) {
    file = path;
    folder = FolderOf(path);
    folder_root.clear();
    SourceLocation where;
    if (reader.Locate(folder.empty() ? std::string(".") : folder, where))
      folder_root = where.real_path;
    std::string bytes;
    platform::FileRead read;
    if (!reader.Read(path, bytes, &read)) {
      Warn("cannot be read: " + read.error + "; its descriptions are left out.");
      return;
    }
    DecodeSourceText(bytes);
    if (!StartsDescriptionFile(bytes)) {
      Warn("is no description file (its root is not fpdoc-descriptions); it is not read.");
      return;
    }
    out.FilesRead.emplace(path, read.last_write);
    std::vector<XmlNode> nodes = ParseXml(bytes);
    const XmlNode* root = nullptr;
    for (const XmlNode& n : nodes)
      if (!n.IsText() && SameTextAscii(n.Name, "fpdoc-descriptions")) root = &n;
    if (root == nullptr) return;
    // Modules stand in packages; one written straight under the root is
    // read too.
    std::vector<const XmlNode*> modules;
    for (const XmlNode& child : root->Children) {
      if (child.IsText()) continue;
      if (SameTextAscii(child.Name, "module")) modules.push_back(&child);
      if (!SameTextAscii(child.Name, "package")) continue;
      for (const XmlNode& m : child.Children)
        if (!m.IsText() && SameTextAscii(m.Name, "module")) modules.push_back(&m);
    }
    for (const XmlNode* m : modules) {
      std::string name = TrimText(m->Attribute("name"));
      if (name.empty()) continue;
      std::string key = LowerText(name);
      auto [at, added] = out.Modules.try_emplace(key);
      DescriptionModule& module = at->second;
      if (added) {
        module.Name = name;
        module.File = path;
      }
      std::vector<MarkupNode> found;
      Module(*m, found, module, key);
      for (MarkupNode& topic : found) topics[key].push_back(std::move(topic));
    }
  }
};

const DescriptionElement* ElementIn(const DescriptionFiles& files, std::string_view module,
                                    std::string_view key) {
  auto m = files.Modules.find(std::string(module));
  if (m == files.Modules.end()) return nullptr;
  auto e = m->second.Elements.find(std::string(key));
  return e == m->second.Elements.end() ? nullptr : &e->second;
}

// The element a link names: "#package.Module.Element" or "#Module.Element";
// without "#", an element of the linking module first, then
// "Module.Element" and "package.Module.Element". Letter case aside.
std::pair<std::string, std::string> LinkTarget(const DescriptionFiles& files,
                                               const std::string& module,
                                               const std::string& target) {
  std::string id = LowerText(TrimText(target));
  bool absolute = !id.empty() && id[0] == '#';
  if (absolute) id.erase(0, 1);
  std::vector<std::pair<std::string, std::string>> tries;
  if (!absolute) tries.emplace_back(module, id);
  size_t first = id.find('.');
  size_t second = first == std::string::npos ? first : id.find('.', first + 1);
  std::pair<std::string, std::string> module_form, package_form;
  if (first != std::string::npos) module_form = {id.substr(0, first), id.substr(first + 1)};
  if (second != std::string::npos)
    package_form = {id.substr(first + 1, second - first - 1), id.substr(second + 1)};
  // An absolute name names its package first; a relative one is rarely so.
  if (absolute && second != std::string::npos) tries.push_back(package_form);
  if (first != std::string::npos) tries.push_back(module_form);
  if (!absolute && second != std::string::npos) tries.push_back(package_form);
  for (auto& t : tries)
    if (ElementIn(files, t.first, t.second) != nullptr) return t;
  return {};
}

// Gives each linking element the text of what it links to, once that has
// its own settled; the links that name no element of the files read are
// told in one warning.
void SettleLinks(DescriptionFiles& files, const std::vector<PendingLink>& links) {
  std::map<std::pair<std::string, std::string>, size_t> by_element;
  for (size_t i = 0; i < links.size(); ++i)
    by_element.emplace(std::make_pair(links[i].module, links[i].element), i);
  std::vector<char> state(links.size(), 0);  // 0 open, 1 settling, 2 settled
  std::vector<std::string> unresolved;
  auto settle = [&](auto& self, size_t i, int depth) -> void {
    if (state[i] != 0) return;
    state[i] = 1;
    const PendingLink& link = links[i];
    auto target = LinkTarget(files, link.module, link.target);
    if (target.first.empty()) {
      unresolved.push_back(link.target);
    } else if (target != std::make_pair(link.module, link.element)) {
      auto chained = by_element.find(target);
      if (chained != by_element.end() && depth < kMaxLinkChain)
        self(self, chained->second, depth + 1);
      const DescriptionElement* from = ElementIn(files, target.first, target.second);
      if (!from->Doc.empty())
        files.Modules[link.module].Elements[link.element].Doc = CloneMarkup(from->Doc);
    }
    state[i] = 2;
  };
  for (size_t i = 0; i < links.size(); ++i) settle(settle, i, 0);
  if (unresolved.empty()) return;
  files.Warnings.push_back(std::to_string(unresolved.size()) +
                           (unresolved.size() == 1 ? " element of the description files links"
                                                   : " elements of the description files link") +
                           " to elements that no file read holds "
                           "(" +
                           NameList(unresolved) +
                           "); the files that hold them can be named in DescriptionFiles.");
}

std::string LastComponent(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

// The identifiers of a text in lower case.
std::unordered_set<std::string> WordsOf(const std::string& text) {
  std::unordered_set<std::string> words;
  std::string word;
  for (char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
      word += LowerChar(c);
      continue;
    }
    if (!word.empty()) words.insert(word);
    word.clear();
  }
  if (!word.empty()) words.insert(word);
  return words;
}

}  // namespace

bool StartsDescriptionFile(std::string_view head) {
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  for (;;) {
    while (!head.empty() && (IsBlank(head[0]) || head[0] == '\n' || head[0] == '\r'))
      head.remove_prefix(1);
    std::string_view close;
    if (head.starts_with("<?"))
      close = "?>";
    else if (head.starts_with("<!--"))
      close = "-->";
    else if (head.starts_with("<!"))
      close = ">";
    else
      break;
    size_t end = head.find(close, 2);
    if (end == std::string_view::npos) return false;
    head.remove_prefix(end + close.size());
  }
  constexpr std::string_view kRoot = "<fpdoc-descriptions";
  if (!head.starts_with(kRoot) || head.size() == kRoot.size()) return false;
  return !IsNameChar(head[kRoot.size()]);
}

DescriptionFiles ReadDescriptionFiles(const std::vector<std::string>& files,
                                      const SourceReader& reader,
                                      const std::string& source_folder) {
  DescriptionFiles out;
  Reader r{out, reader, {}, {}, {}, {}, {}};
  SourceLocation where;
  if (!source_folder.empty() && reader.Locate(source_folder, where))
    r.source_root = where.real_path;
  std::map<std::string, Markup> topics;  // by module key, after the module's text
  for (const std::string& path : files) r.File(path, topics);
  for (auto& [key, pages] : topics) Append(out.Modules[key].Doc, std::move(pages));
  SettleLinks(out, r.links);
  return out;
}

const DescriptionModule* FindModule(const DescriptionFiles& files, std::string_view unit) {
  auto m = files.Modules.find(LowerText(unit));
  return m == files.Modules.end() ? nullptr : &m->second;
}

const DescriptionElement* FindElement(const DescriptionFiles& files, std::string_view unit,
                                      std::string_view qualified_name) {
  return ElementIn(files, LowerText(unit), LowerText(TrimText(qualified_name)));
}

const Markup* ModuleDescription(const DescriptionFiles& files, std::string_view unit) {
  const DescriptionModule* module = FindModule(files, unit);
  return module != nullptr && !module->Doc.empty() ? &module->Doc : nullptr;
}

const Markup* ElementDescription(const DescriptionFiles& files, std::string_view unit,
                                 std::string_view qualified_name) {
  const DescriptionElement* element = FindElement(files, unit, qualified_name);
  return element != nullptr && !element->Doc.empty() ? &element->Doc : nullptr;
}

Markup DescribeDeclaration(const DescriptionFiles& files, std::string_view unit,
                           std::string_view qualified_name, Subelements subelements) {
  const DescriptionModule* module = FindModule(files, unit);
  if (module == nullptr) return {};
  std::string key = LowerText(TrimText(qualified_name));
  auto own = module->Elements.find(key);
  Markup out = own == module->Elements.end() ? Markup() : CloneMarkup(own->second.Doc);
  auto below = module->Children.find(key);
  if (subelements == Subelements::kNone || below == module->Children.end()) return out;
  Markup rows;
  Markup result;
  for (const std::string& child_key : below->second) {
    const DescriptionElement& child = module->Elements.at(child_key);
    if (child.Doc.empty()) continue;
    std::string name = LastComponent(child.Name);
    if (subelements == Subelements::kParameters && SameTextAscii(name, "Result"))
      Append(result, CloneMarkup(child.Doc));
    else
      rows.push_back(MarkupOf(MarkupKind::kParam, RowContent(CloneMarkup(child.Doc)), name));
  }
  Markup added;
  if (!rows.empty()) {
    added.push_back(MarkupOf(MarkupKind::kParams, std::move(rows)));
    if (subelements == Subelements::kValues) added.back().MacroName = 'v';
  }
  if (!result.empty()) added.push_back(MarkupOf(MarkupKind::kReturns, std::move(result)));
  // The tables stand before the exceptions and the see-also line.
  size_t at = 0;
  while (at < out.size() && out[at].Kind != MarkupKind::kRaises &&
         out[at].Kind != MarkupKind::kSeeAlso)
    ++at;
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(added.begin()),
             std::make_move_iterator(added.end()));
  return out;
}

std::vector<std::string> UnmatchedElements(const DescriptionModule& module, TSourceUnit& unit) {
  // Every declaration and member by lower-case qualified name; overloads
  // share a name.
  std::unordered_map<std::string, std::vector<const TMemberDecl*>> simple;
  std::unordered_set<std::string> types;
  for (const TDeclaration& d : unit.Declarations) {
    if (d.IsSimple()) {
      simple[LowerText(d.simple->Name)].push_back(d.simple.get());
      continue;
    }
    std::string type = LowerText(d.type->Name);
    types.insert(type);
    for (const auto& member : d.type->Members)
      simple[type + "." + LowerText(member->Name)].push_back(member.get());
  }
  std::unordered_map<std::string, std::unordered_set<std::string>> words;  // of each name's texts
  std::vector<std::string> unmatched;
  for (const std::string& key : module.Order) {
    const DescriptionElement& element = module.Elements.at(key);
    if (element.Doc.empty() || types.count(key) != 0 || simple.count(key) != 0) continue;
    // A parameter, the result, a value: a word of its owner's declaration.
    size_t dot = key.rfind('.');
    auto owner = dot == std::string::npos ? simple.end() : simple.find(key.substr(0, dot));
    if (owner != simple.end()) {
      std::string word = key.substr(dot + 1);
      auto [known, added] = words.try_emplace(owner->first);
      if (added)
        for (const TMemberDecl* decl : owner->second)
          for (const std::string& w : WordsOf(DeclarationText(unit, *decl)))
            known->second.insert(w);
      // "Result" of a function, a function type or an operator.
      bool gives = known->second.count("function") != 0 || known->second.count("operator") != 0;
      if (known->second.count(word) != 0 || (gives && word == "result")) continue;
    }
    unmatched.push_back(element.Name);
  }
  return unmatched;
}

void NoteUnmatchedElements(const DescriptionFiles& files, TSourceUnit& unit,
                           std::vector<std::string>& warnings) {
  const DescriptionModule* module = FindModule(files, unit.Name);
  if (module == nullptr) return;
  std::vector<std::string> names = UnmatchedElements(*module, unit);
  if (names.empty()) return;
  warnings.push_back(module->File + ": " + std::to_string(names.size()) +
                     (names.size() == 1 ? " element of the module " + module->Name + " matches"
                                        : " elements of the module " + module->Name + " match") +
                     " no declaration of the unit: " + NameList(names) + ".");
}

std::vector<std::string> UnusedModuleWarnings(const DescriptionFiles& files,
                                              const std::vector<std::string>& unit_names) {
  std::unordered_set<std::string> units;
  for (const std::string& name : unit_names) units.insert(LowerText(name));
  std::vector<std::string> warnings;
  for (const auto& [key, module] : files.Modules) {
    if (units.count(key) != 0) continue;
    int described = 0;
    for (const auto& [name, element] : module.Elements)
      if (!element.Doc.empty()) ++described;
    if (described == 0 && module.Doc.empty()) continue;
    warnings.push_back(module.File + ": the module " + module.Name +
                       " describes no unit of the help (" + std::to_string(described) + " element" +
                       (described == 1 ? "" : "s") + " with text).");
  }
  return warnings;
}

}  // namespace scrivane
