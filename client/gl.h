#pragma once
// The one place that includes the GL headers; the engine and game never see them.
#include <GLES3/gl3.h>
