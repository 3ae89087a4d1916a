#include "client/view_source.h"

namespace sf {

RenderView OverviewView(World&, float) { return RenderView{}; }

}  // namespace sf
