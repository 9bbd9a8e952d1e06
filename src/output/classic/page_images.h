// The images the pages name when UseWebdings is off (arrows, marks, bullets
// and the index switches), built into the program from assets/images, and
// writing them beside the pages.
#pragma once

#include <cstddef>
#include <span>

#include "output/page_sink.h"

namespace scrivane {

struct PageImage {
  const char* Name;  // file name in the result folder, e.g. "prev.gif"
  const unsigned char* Bytes;
  size_t Size;
};

// Every built-in image, ordered by file name.
std::span<const PageImage> PageImages();

// Writes each built-in image into the sink unless a picture of that name is
// already there: a picture the user put there is never replaced (an empty
// file is no picture and is replaced). Into the result folder it is written
// like a page (WriteResultFile): a file that cannot be written ends the run.
void WritePageImages(PageSink& sink);

}  // namespace scrivane
