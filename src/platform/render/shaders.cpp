#include "platform/render/shaders.h"

namespace wk::render::shaders {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * world;
}
)";

// Diffuse and emission lighting (after kLitFragmentHeader, ADD_LIGHTS defined as the sum of
// lightTerm over the lights, and, for the wide shadow kernel, kWideShadowKernel); the materials
// carry no specular colour, so the Blinn-Phong highlight term is always zero and left out. Which
// lights there are and which of them cast shadows are constants of the program: a software
// rasteriser runs both sides of a branch it cannot decide when compiling, so a light without a
// shadow map would pay for the shadow lookups all the same, and it reads a uniform array at a
// varying index lane by lane.
const char* const kLitFragment = R"(
const int MAX_LIGHTS = 8;
const int OMNI = 1;
const int DIRECTIONAL = 2;
const int SPOT = 3;
in vec3 vWorld;
in vec3 vNormal;
out vec4 outColor;
uniform vec4 uDiffuse;
uniform vec3 uEmission;
uniform float uOpacity;
uniform vec3 uAmbient;
uniform int uLightType[MAX_LIGHTS];
uniform vec3 uLightPosition[MAX_LIGHTS];
uniform vec3 uLightDirection[MAX_LIGHTS];
uniform vec3 uLightColor[MAX_LIGHTS];
uniform vec2 uLightCone[MAX_LIGHTS];
// The layer of a shadowed light's map and its light-space matrix.
uniform float uShadowLayer[MAX_LIGHTS];
uniform mat4 uShadowMatrix[MAX_LIGHTS];
uniform float uShadowRadius[MAX_LIGHTS];
uniform sampler2DArrayShadow uShadowMaps;
uniform float uShadowTexel;
uniform float uNormalOffset;

float lightVisibility(mat4 shadowMatrix, float layer, float radius, vec3 n) {
  vec4 clip = shadowMatrix * vec4(vWorld + n * uNormalOffset, 1.0);
  vec3 s = clip.xyz / clip.w * 0.5 + 0.5;
  if (clip.w <= 0.0 || s.x < 0.0 || s.x > 1.0 || s.y < 0.0 || s.y > 1.0 || s.z > 1.0)
    return 1.0;
  // A wider kernel for a larger shadow radius softens the edge.
  float spread = max(radius, 0.5) * 0.5 * uShadowTexel;
  float depth = s.z - 0.0008;
  float lit = 0.0;
#ifdef WIDE_SHADOW_KERNEL
  for (int i = -2; i <= 2; ++i)
    for (int j = -2; j <= 2; ++j)
      lit += texture(uShadowMaps, vec4(s.xy + vec2(i, j) * spread, layer, depth));
  return lit / 25.0;
#else
  // Each lookup is a 2 x 2 bilinear compare; four of them at the corners of the same spread
  // as the wide kernel give nearly its penumbra.
  float d = 1.5 * spread;
  lit += texture(uShadowMaps, vec4(s.xy + vec2(-d, -d), layer, depth));
  lit += texture(uShadowMaps, vec4(s.xy + vec2(d, -d), layer, depth));
  lit += texture(uShadowMaps, vec4(s.xy + vec2(-d, d), layer, depth));
  lit += texture(uShadowMaps, vec4(s.xy + vec2(d, d), layer, depth));
  return lit * 0.25;
#endif
}

vec3 lightTerm(int i, bool shadowed, vec3 n) {
  vec3 l = uLightType[i] == DIRECTIONAL ? -uLightDirection[i]
                                        : normalize(uLightPosition[i] - vWorld);
  float k = max(dot(n, l), 0.0);
  if (uLightType[i] == SPOT) {
    float c = dot(-l, uLightDirection[i]);
    k *= smoothstep(uLightCone[i].y, max(uLightCone[i].x, uLightCone[i].y + 1e-4), c);
  }
  if (shadowed) k *= lightVisibility(uShadowMatrix[i], uShadowLayer[i], uShadowRadius[i], n);
  return uLightColor[i] * k;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient;
  ADD_LIGHTS
  vec3 color = uEmission + uDiffuse.rgb * light;
  outColor = vec4(clamp(color, 0.0, 1.0), uDiffuse.a * uOpacity);
}
)";

const char* const kLitFragmentHeader = "#version 330 core\n";
const char* const kWideShadowKernel = "#define WIDE_SHADOW_KERNEL\n";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* const kSkyVertex = R"(#version 330 core
out float vHeight;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The gradient's colours are straight and may pass 1 (the day sky is its base made brighter);
// what lands in the framebuffer is premultiplied and in range, as the compositor reads it.
const char* const kSkyFragment = R"(#version 330 core
in float vHeight;
out vec4 outColor;
uniform vec4 uTop;
uniform vec4 uBottom;
void main() {
  vec4 c = clamp(mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0)), 0.0, 1.0);
  outColor = vec4(c.rgb * c.a, c.a);
}
)";

const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Output is premultiplied; the blend state of the system's mode does the rest. Multiply
// writes the factor the destination is scaled by.
const char* const kSpriteFragment = R"(#version 330 core
const int MULTIPLY = 3;
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
uniform int uMode;
uniform bool uTextured;
uniform sampler2D uImage;
void main() {
  vec4 c = vColor;
  if (uTextured) {
    c *= texture(uImage, vCorner);
  } else {
    float r = length(vCorner * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.5, 1.0, r);
  }
  c = clamp(c, 0.0, 1.0);
  if (c.a <= 0.002) discard;
  if (uMode == MULTIPLY)
    outColor = vec4(mix(vec3(1.0), c.rgb, c.a), c.a);
  else
    outColor = vec4(c.rgb * c.a, c.a);
}
)";

// The scene drawn at a lower resolution, stretched over the whole target.
const char* const kUpscaleVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUpscaleFragment = R"(#version 330 core
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uImage;
void main() { outColor = texture(uImage, vUv); }
)";

}  // namespace wk::render::shaders
