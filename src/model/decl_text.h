// Declaration texts rebuilt from the tokens between two positions, with the
// spacing rules of the pages: "procedure Foo( A: Integer; B: string );".
#pragma once

#include <string>

#include "pascal/source_unit.h"

namespace scrivane {

std::string DeclarationText(TSourceUnit& unit, TSourcePos from, TSourcePos to);

}  // namespace scrivane
