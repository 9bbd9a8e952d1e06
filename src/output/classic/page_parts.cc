// The two lines every page kind shares: the body line with the page
// colours and the footer line that carries the generation date.
#include "model/doc_item.h"
#include "output/classic/pages.h"
#include "support/text.h"

namespace scrivane {

std::string PageBodyLine(const Settings& settings, const std::string& text_colour,
                         const std::string& closing) {
  const TPageColors& colours = settings.Colors;
  return "<body bgcolor=\"#" + colours.BgColor + "\" text=\"#" + text_colour + "\" link=\"#" +
         colours.HLink + "\" vlink=\"#" + colours.VLink + "\" alink=\"#" + colours.ALink + closing;
}

std::string GenerationDateText(const Settings& settings) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const TCalendarTime& date = settings.GenerationDate;
  // A month outside 1 to 12 (a date never set) gives no name rather than a
  // read past the table.
  std::string month = (date.Month >= 1 && date.Month <= 12) ? kMonths[date.Month - 1] : "";
  return IntToText(date.Day) + "-" + month + "-" + IntToText(date.Year);
}

std::string FooterDateLine(const Settings& settings, const std::string& credit) {
  return "<p align=\"center\"><font face=\"Comic Sans MS\"><small>This help is generated " +
         GenerationDateText(settings) + credit + "</small></font></p>";
}

}  // namespace scrivane
