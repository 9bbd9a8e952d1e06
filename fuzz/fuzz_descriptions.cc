// Fuzz target for the description files: the input, split at NUL bytes into
// a description file and up to three more files beside it (its example
// files, linked modules), is read as the run reads description files, and
// every element found is looked up with each kind of subelements, so that no
// file can crash or hang the reading, the links or the lookups.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/description_files.h"
#include "support/source_reader.h"

using namespace scrivane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  MemorySourceReader reader;
  std::vector<std::string> files;
  const char* const names[] = {"/src/a.xml", "/src/b.xml", "/src/ex.pp", "/src/x.pas"};
  for (const char* name : names) {
    size_t nul = input.find('\0');
    reader.Add(name, std::string(input.substr(0, nul)));
    if (std::string_view(name).ends_with(".xml")) files.push_back(name);
    if (nul == std::string_view::npos) break;
    input.remove_prefix(nul + 1);
  }
  const DescriptionFiles read = ReadDescriptionFiles(files, reader, "/src/");
  size_t nodes = 0;
  for (const auto& [key, module] : read.Modules) {
    for (const std::string& name : module.Order)
      for (Subelements subelements :
           {Subelements::kNone, Subelements::kParameters, Subelements::kValues})
        nodes += DescribeDeclaration(read, module.Name, name, subelements).size();
    if (ModuleDescription(read, key) != nullptr) ++nodes;
  }
  return nodes == SIZE_MAX ? 1 : 0;
}
