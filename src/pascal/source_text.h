// The bytes of a unit file as the reader takes them: a UTF-8 byte-order
// mark is dropped, and a UTF-16 file (little or big endian, with its mark)
// becomes its UTF-8 text. Every other file is kept byte for byte, since the
// reader works on the bytes of the system code page.
#pragma once

#include <string>

namespace scrivane {

// Turns the file's bytes into the text the reader takes, in place.
void DecodeSourceText(std::string& bytes);

}  // namespace scrivane
