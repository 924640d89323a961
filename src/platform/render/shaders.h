// GLSL 3.30 core sources of the renderer's programs.
#pragma once

namespace wk::render::shaders {

// Equals MAX_LIGHTS in kLitFragment, which sizes its uniform arrays from its own literal 8, so the
// two must change together.
inline constexpr int kMaxLights = 8;
inline constexpr int kMaxShadowMaps = 4;

extern const char* const kLitVertex;
// Has to come first in the assembled source: GLSL wants #version before any define.
extern const char* const kLitFragmentHeader;
extern const char* const kWideShadowKernel;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kUpscaleVertex;
extern const char* const kUpscaleFragment;

}  // namespace wk::render::shaders
