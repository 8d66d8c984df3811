#include "kit/theme/Artwork.h"
#include "kit/theme/Fonts.h"

/// Registers names only, so it needs no application object. CMakeLists.txt tells the linker to keep it.
extern "C" const bool vztThemeIsInstalled = [] {
    vzt::fonts::registerFaces();
    vzt::ui::Image::addProvider(vzt::artwork::render);
    return true;
}();
