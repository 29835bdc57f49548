#pragma once

#include "content/MainGameCanvasTemplate.h"

namespace VALMOR::UI::fixtures {

// The canvas exactly as the level templates build it.
using AuthoredMainGameCanvas = content::MainGameCanvasTemplate;

}  // namespace VALMOR::UI::fixtures
