/*
 * Holds the GLSL ES text for lit instanced meshes, the light's depth pass, vertex-coloured effects
 * and interface quads. The mesh and depth vertex stages take position and model matrix from the
 * same locations, so one vertex layout can feed both. The two mesh sources have no version line of
 * their own and need it put in front with the SHADOWS define, while the others carry theirs.
 * Meshes and effects share one fog formula, so they fade alike at the same distance.
 */
#pragma once

namespace sf::shaders {

// Attribute locations shared by the mesh programs.
inline constexpr int kPosition = 0;
// The layout qualifiers in the shader text repeat these numbers as literals, so both must change
// together. The depth program does not read this one.
inline constexpr int kUv = 1;
// A matrix attribute fills one location per column, so the next free location is 6.
inline constexpr int kModel = 2;  // four columns: 2..5, one per instance

// Lit, flat-shaded meshes drawn instanced. Colours arrive linear; output is sRGB. Built
// with SHADOWS 0 or 1 after the version line: without shadows there is less to carry.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec2 vUv;
#if SHADOWS
out vec4 vLightClip;
#endif
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vUv = aUv;
#if SHADOWS
  vLightClip = uLightViewProj * world;
#endif
  gl_Position = uViewProj * world;
}
)";

// Normals come from screen derivatives, so meshes need no normal attribute. Texture colours are
// squared to approximate linear light and the result is square-rooted: a sampled 0.5 is lit as
// 0.25 and, unchanged, leaves as 0.5. Points outside the shadow map count as lit. The shadow bias
// grows from 0.0015 on faces square to the sun to 0.0045 on edge-on ones. Ambient light runs from
// 0.4 on faces pointing down to 1.0 on those pointing up. Fog comes last, so it covers emission
// too: with start 10 and end 30, a distance of 20 mixes in half.
inline constexpr const char* kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec2 vUv;
#if SHADOWS
in vec4 vLightClip;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uLit;
uniform float uGrain;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 outColor;

#if SHADOWS
float Shadow(vec3 n) {
  vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015 + 0.003 * (1.0 - abs(dot(n, uSunDir)));
  // Four bilinear compares, each itself a 2 x 2 filter: soft edges for little work.
  float lit = 0.0;
  lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z - bias));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z - bias));
  lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z - bias));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z - bias));
  return lit * 0.25;
}
#endif

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}

// Sand around 0.5: wind ripples bent by a slow noise, fine grains and broad patches.
float Sand(vec2 p) {
  float ripple = sin(p.y * 2.2 + p.x * 0.6 + Noise(p * 0.12) * 5.0);
  ripple = smoothstep(0.6, 0.95, ripple) - 0.6 * smoothstep(0.2, -0.8, ripple);
  float grains = Hash(floor(p * 8.0)) - 0.5;
  float patches = Noise(p * 0.04) - 0.5;
  return 0.5 + 0.22 * ripple + 0.16 * grains + 0.5 * patches;
}

void main() {
  vec4 base = uColor;
  if (uGrain > 0.0) base.rgb *= 1.0 + uGrain * (Sand(vWorld.xz) - 0.5);
  if (uTextured) {
    vec4 t = texture(uTexture, vUv);
    base *= vec4(t.rgb * t.rgb, t.a);
  }
  vec3 color = base.rgb;
  if (uLit) {
    // Left-handed world: the screen derivatives' cross product points away from the viewer.
    vec3 n = -normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    float sun = max(dot(n, -uSunDir), 0.0);
#if SHADOWS
    if (sun > 0.0) sun *= Shadow(n);
#endif
    vec3 ambient = uAmbient * (0.7 + 0.3 * n.y);
    color = base.rgb * (ambient + uSunColor * sun);
  }
  color += uEmission;
  if (uFog.z > 0.5) {
    float f = clamp((distance(vWorld, uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  outColor = vec4(sqrt(max(color, vec3(0.0))), base.a);
}
)";

// Must place vertices just as the mesh vertex shader does for its light position, or surfaces
// would be compared with depths that are not their own.
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

// Nothing to output: depth is written without the shader's help, and the shadow framebuffer has no
// colour attachment.
inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Lines, trails and particles: pre-built camera-facing triangles with vertex colours.
inline constexpr const char* kEffectVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aUvSoft;  // uv, and 1 for a round soft particle
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
out vec3 vUvSoft;
void main() {
  vWorld = aPosition;
  vColor = aColor;
  vUvSoft = aUvSoft;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Vertex colours are decoded with a power of 2.2 so that they mix with the linear fog colour, then
// encoded again; without fog the round trip changes nothing. For a round particle r is 0 at the
// quad's centre and 1 at the middle of a side. Alpha stays full up to 0.55, is halved at 0.775 and
// reaches zero at 1, so the corners are discarded.
inline constexpr const char* kEffectFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec4 vColor;
in vec3 vUvSoft;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 outColor;
void main() {
  vec4 c = vColor;
  if (vUvSoft.z > 0.5) {
    float r = length(vUvSoft.xy * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.55, 1.0, r);
    if (c.a <= 0.0) discard;
  }
  vec3 rgb = pow(c.rgb, vec3(2.2));
  if (uFog.z > 0.5) {
    float f = clamp((distance(vWorld, uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
  }
  outColor = vec4(pow(rgb, vec3(1.0 / 2.2)), c.a);
}
)";

// Interface quads in pixels (origin lower left). Shapes are cut by signed distances in the
// fragment shader, so corners and circles stay sharp at any size.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;  // pixels from the shape's centre
layout(location = 4) in vec4 aShape;  // half width, half height, corner radius or ring width, kind
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The distance d is in pixels, negative inside the shape. Coverage is 1 at d = -0.5, one half at 0
// and 0 at 0.5, which gives an edge one pixel wide; a shadow stretches that ramp over its
// softness. Kinds that set no distance keep d = -1 and stay uncut. The ellipse distance is exact
// for circles and approximate otherwise. A ring lies inside the ellipse's outline, from d = 0
// inward to minus its width. The kind travels as a float, hence the rounding by 0.5.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
uniform sampler2D uTexture;
out vec4 outColor;

float RoundedBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
  int kind = int(vShape.w + 0.5);
  vec2 halfSize = vShape.xy;
  vec4 c = vColor;
  if (kind == 4) {  // glyph coverage
    c.a *= texture(uTexture, vUv).r;
  } else {
    c *= texture(uTexture, vUv);
  }
  float d = -1.0;
  float soft = 1.0;
  if (kind == 1) d = RoundedBox(vLocal, halfSize, vShape.z);
  if (kind == 2 || kind == 3) {
    float m = min(halfSize.x, halfSize.y);
    d = (length(vLocal / max(halfSize, vec2(0.001))) - 1.0) * m;
    if (kind == 3) d = abs(d + vShape.z * 0.5) - vShape.z * 0.5;
  }
  if (kind == 5) {  // soft shadow under a panel
    soft = max(vShape.z, 1.0);
    d = RoundedBox(vLocal, halfSize - soft, soft);
  }
  c.a *= clamp(0.5 - d / soft, 0.0, 1.0);
  if (c.a <= 0.0) discard;
  outColor = c;
}
)";

}  // namespace sf::shaders
