/*
 * Builds a context that borrows its settings and library, which must outlive it.
 */
#include "output/classic/context.h"

namespace scrivane {

RenderContext NewRenderContext(const Settings& settings, const Library& library, PageSink* sink) {
  RenderContext ctx;
  ctx.settings = &settings;
  ctx.library = &library;
  ctx.sink = sink;
  return ctx;
}

}  // namespace scrivane
