#pragma once
// GLSL sources of the materials and the full-screen effects (GLSL 1.20, what SFML 2.5 drives).
namespace cryptmoor::platform::shaders {

extern const char* const MATERIAL_VERTEX;
extern const char* const DOODLE_VERTEX;
extern const char* const COLOURFUL;
extern const char* const GRAYSCALE;
extern const char* const HIGHLIGHT;
extern const char* const DISSOLVE;
extern const char* const BURN;
extern const char* const BLUR;
extern const char* const POST;

}  // namespace cryptmoor::platform::shaders
