/*
 * Sets up rendering contexts and handles sample page placeholders: an index is framed in control
 * characters, and a later pass finds each frame and puts the name at that index in its place.
 */
#include "render/context.h"

#include <string_view>

namespace scrivane {

RenderContext NewRenderContext(PageSink* sink) {
  RenderContext ctx;
  ctx.settings = &Program().settings;
  ctx.sink = sink;
  return ctx;
}

namespace {
constexpr char kMark = '\x01';
constexpr std::string_view kOpener = "\x01sample-";
}  // namespace

std::string SamplePlaceholder(size_t index) {
  return std::string(kOpener) + std::to_string(index) + kMark;
}

bool MayHoldSamplePlaceholder(const std::string& text) {
  return text.find(kMark) != std::string::npos;
}

void NameSamplePlaceholders(std::string& text, const std::vector<std::string>& names) {
  if (!MayHoldSamplePlaceholder(text)) return;
  for (size_t at = text.find(kOpener); at != std::string::npos; at = text.find(kOpener, at)) {
    size_t digits = at + kOpener.size();
    size_t end = text.find(kMark, digits);
    if (end == std::string::npos) return;
    std::string_view number(text.data() + digits, end - digits);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
      // The mark at `end` may itself open the next placeholder, so the search resumes on it, not
      // after it.
      at = end;  // a control character of the source, no placeholder
      continue;
    }
    size_t index = std::stoul(std::string(number));
    // An index past the end of `names` removes the placeholder.
    std::string name = index < names.size() ? names[index] : std::string();
    text.replace(at, end + 1 - at, name);
    // Steps over the inserted name, so its own text is not searched.
    at += name.size();
  }
}

}  // namespace scrivane
