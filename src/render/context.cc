#include "render/context.h"

namespace scrivane {

RenderContext NewRenderContext() {
  RenderContext ctx;
  ctx.settings = &Program().settings;
  return ctx;
}

}  // namespace scrivane
