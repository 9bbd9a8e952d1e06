#include "output/classic/page_images.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "generator/run.h"
#include "output/page_sink.h"
#include "recording_observer.h"
#include "support/settings.h"
#include "support/source_reader.h"

namespace scrivane {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

std::string Bytes(const PageImage& image) {
  return std::string(reinterpret_cast<const char*>(image.Bytes), image.Size);
}

// What a GIF reader needs to show the image: the sizes, the transparent
// colour and the decoded colour indexes, row by row.
struct DecodedGif {
  int ScreenWidth = 0, ScreenHeight = 0;
  int Width = 0, Height = 0;
  int ColorCount = 0;
  std::optional<int> Transparent;
  std::vector<uint8_t> Pixels;
};

// Decodes the GIF flavour of LZW: codes of growing width, least significant
// bit first, a clear code that starts the table anew and an end code.
bool DecodeLzw(const std::string& data, int min_size, std::vector<uint8_t>& out) {
  const int clear = 1 << min_size, end = clear + 1;
  int size = min_size + 1;
  size_t pos = 0;
  uint32_t acc = 0;
  int bits = 0;
  auto read = [&](int& code) {
    while (bits < size) {
      if (pos >= data.size()) return false;
      acc |= static_cast<uint32_t>(static_cast<uint8_t>(data[pos++])) << bits;
      bits += 8;
    }
    code = static_cast<int>(acc & ((1u << size) - 1));
    acc >>= size;
    bits -= size;
    return true;
  };
  std::vector<std::vector<uint8_t>> table;
  auto reset = [&] {
    table.assign(static_cast<size_t>(end + 1), {});
    for (int i = 0; i < clear; ++i) table[static_cast<size_t>(i)] = {static_cast<uint8_t>(i)};
    size = min_size + 1;
  };
  reset();
  int prev = -1;
  for (int code; read(code);) {
    if (code == clear) {
      reset();
      prev = -1;
      continue;
    }
    if (code == end) return true;
    std::vector<uint8_t> entry;
    if (prev < 0) {
      if (code >= clear) return false;
      entry = table[static_cast<size_t>(code)];
    } else if (code < static_cast<int>(table.size()) && (code < clear || code > end)) {
      entry = table[static_cast<size_t>(code)];
      std::vector<uint8_t> added = table[static_cast<size_t>(prev)];
      added.push_back(entry[0]);
      table.push_back(added);
    } else if (code == static_cast<int>(table.size())) {
      entry = table[static_cast<size_t>(prev)];
      entry.push_back(entry[0]);
      table.push_back(entry);
    } else {
      return false;
    }
    out.insert(out.end(), entry.begin(), entry.end());
    prev = code;
    if (static_cast<int>(table.size()) == (1 << size) && size < 12) ++size;
  }
  return false;  // the data ran out before the end code
}

// Reads a single-image GIF; a message names the first thing that is wrong.
std::optional<std::string> ReadGif(const std::string& gif, DecodedGif& out) {
  size_t pos = 0;
  auto byte = [&]() -> int { return pos < gif.size() ? static_cast<uint8_t>(gif[pos++]) : -1; };
  auto word = [&]() {
    int lo = byte(), hi = byte();
    return lo < 0 || hi < 0 ? -1 : lo | hi << 8;
  };
  // Sub-blocks up to the empty one, joined.
  auto blocks = [&](std::string& data) {
    for (int n; (n = byte()) > 0;) {
      if (pos + static_cast<size_t>(n) > gif.size()) return false;
      data.append(gif, pos, static_cast<size_t>(n));
      pos += static_cast<size_t>(n);
    }
    return pos <= gif.size();
  };
  if (gif.compare(0, 6, "GIF89a") != 0 && gif.compare(0, 6, "GIF87a") != 0) return "no GIF header";
  pos = 6;
  out.ScreenWidth = word();
  out.ScreenHeight = word();
  int flags = byte();
  byte();  // background colour
  byte();  // aspect ratio
  if (flags & 0x80) {
    out.ColorCount = 2 << (flags & 7);
    pos += static_cast<size_t>(3 * out.ColorCount);
  }
  bool image_seen = false;
  for (;;) {
    int kind = byte();
    if (kind == 0x3B) break;
    if (kind == 0x21) {
      int label = byte();
      std::string data;
      if (!blocks(data)) return "a cut extension";
      if (label == 0xF9 && data.size() == 4 && (data[0] & 1))
        out.Transparent = static_cast<uint8_t>(data[3]);
      continue;
    }
    if (kind != 0x2C) return "an unknown block " + std::to_string(kind);
    if (image_seen) return "a second image";
    image_seen = true;
    word();  // left
    word();  // top
    out.Width = word();
    out.Height = word();
    int image_flags = byte();
    if (image_flags & 0x80) {
      out.ColorCount = 2 << (image_flags & 7);
      pos += static_cast<size_t>(3 * out.ColorCount);
    }
    int min_size = byte();
    std::string data;
    if (min_size < 2 || min_size > 8 || !blocks(data)) return "cut image data";
    if (!DecodeLzw(data, min_size, out.Pixels)) return "broken image data";
  }
  if (!image_seen) return "no image";
  if (pos != gif.size()) return "bytes after the trailer";
  if (out.ColorCount == 0) return "no colour table";
  return std::nullopt;
}

// The images the pages name without Webdings, at the size they are drawn
// for: sample.gif, the bullets and the ancestry arrow carry width and height
// attributes, the others fit the size-7 glyphs they stand for.
struct ExpectedImage {
  const char* name;
  int width, height;
};
const ExpectedImage kExpected[] = {
    {"prev.gif", 32, 32},    {"next.gif", 32, 32},     {"sample.gif", 70, 40},
    {"protect.gif", 16, 16}, {"readonly.gif", 16, 16}, {"bullet.gif", 8, 8},
    {"roundbul.gif", 8, 8},  {"ABC.gif", 32, 32},      {"PLUS.gif", 32, 32},
    {"TREE.gif", 32, 32},    {"ancestor.gif", 16, 12},
};

std::set<std::string> ExpectedNames() {
  std::set<std::string> names;
  for (const ExpectedImage& e : kExpected) names.insert(e.name);
  return names;
}

TEST(PageImages, EveryImageThePagesNameIsAValidGifOfItsSize) {
  std::map<std::string, const PageImage*> built_in;
  for (const PageImage& image : PageImages()) built_in[image.Name] = &image;
  ASSERT_EQ(built_in.size(), std::size(kExpected)) << "one image per name the pages use";
  for (const ExpectedImage& e : kExpected) {
    ASSERT_TRUE(built_in.count(e.name)) << e.name;
    DecodedGif gif;
    std::optional<std::string> fault = ReadGif(Bytes(*built_in[e.name]), gif);
    ASSERT_FALSE(fault) << e.name << ": " << *fault;
    EXPECT_EQ(gif.ScreenWidth, e.width) << e.name;
    EXPECT_EQ(gif.ScreenHeight, e.height) << e.name;
    EXPECT_EQ(gif.Width, e.width) << e.name;
    EXPECT_EQ(gif.Height, e.height) << e.name;
    ASSERT_EQ(gif.Pixels.size(), static_cast<size_t>(e.width * e.height)) << e.name;
    ASSERT_TRUE(gif.Transparent) << e.name << ": the background must be transparent";
    EXPECT_EQ(gif.Pixels.front(), *gif.Transparent) << e.name << ": top-left corner";
    EXPECT_EQ(gif.Pixels.back(), *gif.Transparent) << e.name << ": bottom-right corner";
    size_t drawn = 0;
    for (uint8_t p : gif.Pixels) {
      EXPECT_LT(p, gif.ColorCount) << e.name;
      if (p != *gif.Transparent) ++drawn;
    }
    EXPECT_GT(drawn, gif.Pixels.size() / 10) << e.name << ": something must be drawn";
  }
}

TEST(PageImages, BuiltInBytesAreTheRepositoryImages) {
  for (const PageImage& image : PageImages()) {
    EXPECT_EQ(Bytes(image), ReadFile(std::string(SOURCE_ROOT) + "/assets/images/" + image.Name))
        << image.Name;
  }
}

class WritePageImagesTest : public ::testing::Test {
 protected:
  TempFolder result;
  DiskPageSink disk{result.Path()};
};

TEST_F(WritePageImagesTest, WritesEveryImageAndKeepsWhatIsAlreadyThere) {
  WriteFile(result.File("prev.gif"), "the user's own arrow");
  fs::create_directory(result.File("TREE.gif"));
  WritePageImages(disk);
  for (const PageImage& image : PageImages()) {
    const std::string name = image.Name;
    if (name == "prev.gif") {
      EXPECT_EQ(ReadFile(result.File(name)), "the user's own arrow");
    } else if (name == "TREE.gif") {
      EXPECT_TRUE(fs::is_directory(result.File(name))) << "a folder of that name stays";
    } else {
      EXPECT_EQ(ReadFile(result.File(name)), Bytes(image)) << name;
    }
  }
  // A second run leaves a file it wrote as it is, even when the image inside
  // the program changed since: the file is the user's now.
  WriteFile(result.File("next.gif"), "edited");
  WritePageImages(disk);
  EXPECT_EQ(ReadFile(result.File("next.gif")), "edited");
}

TEST_F(WritePageImagesTest, MissingResultFolderWritesNothing) {
  DiskPageSink missing(result.File("missing/"));
  WritePageImages(missing);
  EXPECT_FALSE(fs::exists(result.File("missing")));
  EXPECT_TRUE(missing.Failed()) << "the first image that cannot be written ends the run";
}

// Whole runs over the run fixture library: which images the result folder
// holds when the run is done (and the configuration records it), and that
// none is there while the pages are still being written.
class PageImagesRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.SourcePath = std::string(TEST_DATA_DIR) + "/run/";
    settings.ResultPath = result.Path();
    for (const char* name : {"Alpha.pas", "Beta.pas"}) files.push_back(TSourceFile{name, {}, true});
  }

  std::set<std::string> Images() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(result.Path()))
      if (entry.path().extension() == ".gif") names.insert(entry.path().filename().string());
    return names;
  }

  // One run on one thread; Cancel is pressed at check point `cancel_at`
  // when it is not 0.
  void Generate(int cancel_at) {
    test_support::RecordingObserver observer;
    observer.cancel_at = cancel_at;
    observer.at_check = [this] {
      if (!Images().empty()) images_during_pages = true;
    };
    DiskSourceReader reader;
    DiskPageSink sink(result.Path());
    RunResult run = RunGeneration(settings, files, reader, sink, observer, 1);
    if (run.outcome == RunResult::Outcome::kDone) at_done = Images();
  }

  TempFolder result;
  Settings settings;
  TFileList files;
  std::optional<std::set<std::string>> at_done;
  bool images_during_pages = false;
};

TEST_F(PageImagesRunTest, ImagesFollowTheIndexPageOnlyWithoutWebdings) {
  struct Case {
    const char* name;
    bool use_webdings;
    int cancel_at;
    bool done;
    std::set<std::string> images;
  } cases[] = {
      {"Webdings on", true, 0, true, {}},
      {"Webdings off", false, 0, true, ExpectedNames()},
      // Check point 4 comes before the first declaration of Alpha.pas.
      {"Webdings off, cancelled among the pages", false, 4, false, {}},
  };
  for (const Case& c : cases) {
    result.Empty();
    at_done.reset();
    images_during_pages = false;
    settings.UseWebdings = c.use_webdings;
    Generate(c.cancel_at);
    EXPECT_TRUE(fs::exists(result.File("alpha_pas.htm"))) << c.name;
    EXPECT_EQ(fs::exists(result.File("index.htm")), c.done) << c.name;
    EXPECT_FALSE(images_during_pages) << c.name << ": no image before the index page";
    EXPECT_EQ(at_done.has_value(), c.done) << c.name;
    if (at_done) {
      EXPECT_EQ(*at_done, c.images) << c.name << ": the images when the run is done";
    }
    EXPECT_EQ(Images(), c.images) << c.name;
  }
}

}  // namespace
}  // namespace scrivane
