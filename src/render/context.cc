#include "render/context.h"

namespace scrivane {

RenderContext& Ctx() {
  static RenderContext context;
  return context;
}

void ResetContext() {
  Ctx() = RenderContext{};
}

}  // namespace scrivane
