// Sample pages and topic tables of descriptions: the page a "|*" sample is
// written to, and the table of the topic anchors of a "|#" line.
#include "output/classic/context.h"
#include "output/classic/description.h"
#include "output/classic/links.h"

namespace scrivane {

void WriteTopicTable(const RenderContext& ctx, TTextList& out, const std::string& topic) {
  out.Append("<table border=0>");
  for (const TTopicAnchor& anchor : ctx.library->TopicAnchors) {
    if (anchor.Name != topic || anchor.Item == nullptr) continue;
    out.Append("<tr><td><a href=\"" + PageName(anchor.Item) + "\" target=_top>" +
               anchor.Item->Name + "</a></td><td>" + anchor.Title + "</td></tr>");
  }
  out.Append("</table>");
}

void WriteSamplePage(RenderContext& ctx, const std::string& file_name, const std::string& title,
                     const Markup& content) {
  const TDocItem* saved_decl = ctx.CurrentDecl;
  // On its own page every name may be linked, and links are full addresses.
  ctx.CurrentDecl = nullptr;
  ctx.WritingCode = true;

  const Settings& settings = *ctx.settings;
  const TPageColors& colors = settings.Colors;
  TTextList page;
  page.Append("<html>");
  page.Append("");
  page.Append("<head>");
  page.Append("<title>" + settings.Title + ": " + title + "</title>");
  page.Append("</head>");
  page.Append("");
  page.Append("<body bgcolor=\"#" + colors.BgColor + "\" text=\"#" + colors.TxColor +
              "\" link=\"#" + colors.HLink + "\" vlink=\"#" + colors.VLink + "\" alink=\"#" +
              colors.ALink + "\">");
  page.Append("");
  page.Append("<h1 align=\"center\">");
  page.Append("<font face=\"Arial\" color=\"#" + colors.HdColor + "\">" + title + "</font>");
  page.Append("</h1>");
  WriteMarkup(ctx, page, content);
  page.Append("<hr>");
  page.Append(
      "<p align=\"center\"><font face=\"Comic Sans MS\"><small>This help is generated  by Orvik "
      "Help generator</small></font></p>");
  page.Append("</body>");
  page.Append("</html>");
  PageSink* sink = ctx.sample_sink != nullptr ? ctx.sample_sink : ctx.sink;
  if (sink != nullptr) sink->SavePage(file_name, page);

  ctx.CurrentDecl = saved_decl;
  ctx.WritingCode = false;
}

}  // namespace scrivane
