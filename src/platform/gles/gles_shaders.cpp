#include "gles_shaders.h"

namespace engine::shaders {

namespace {

const char* const kHeader = "#version 300 es\nprecision highp float;\n";

// Linear fog towards the clear colour; the light is one directional light
// plus ambient, shared by every lit surface.
const char* const kLighting = R"(
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;          // start, end
uniform vec3 uLightDirection;    // towards the light, normalised
uniform float uAmbient;

// How much of a surface shows through the fog: 1 up close, 0 beyond its end.
float fogVisibility(vec3 worldPosition) {
  float distance = length(worldPosition - uCameraPosition);
  return clamp((uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
}

vec3 applyFog(vec3 color, vec3 worldPosition) {
  return mix(uFogColor, color, fogVisibility(worldPosition));
}

// Half-Lambert: the unlit side is not black, which suits soft jelly.
float diffuse(vec3 normal) {
  float wrapped = dot(normal, uLightDirection) * 0.5 + 0.5;
  return uAmbient + (1.0 - uAmbient) * wrapped * wrapped;
}
)";

// The vertex side of every cube surface (instanced cubes, merged groups,
// moving figures), which cubeFragment() shades.
const char* const kCubeSurface = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform float uTime;
uniform float uWobble;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vTint;

// The wobble's phase, a smooth function of a position in the world.
float ripplePhase(vec3 worldPosition) {
  return uTime * 5.0 + dot(worldPosition, vec3(2.3, 3.1, 1.7));
}

// The ripple of a merged surface (uWobble in world units): each corner moves
// with its own world position, so the corners neighbouring faces share move
// together and no gap opens.
vec4 ripple(vec4 world) {
  float phase = ripplePhase(world.xyz);
  world.xyz += uWobble * vec3(0.25 * sin(phase * 0.7 + 1.3), 0.5 * sin(phase), 0.0);
  return world;
}

void surface(vec4 world, vec3 normal, vec4 tint) {
  vWorldPosition = world.xyz;
  vNormal = normal;
  vTint = tint;
  gl_Position = uViewProjection * world;
}
)";

// A model matrix given per instance (locations 3 to 6).
const char* const kInstanceModel = R"(
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;

mat4 instanceModel() { return mat4(aModel0, aModel1, aModel2, aModel3); }

// The inverse-transpose of a turn with a scale, without a matrix inverse.
vec3 normalToWorld(mat4 model, vec3 normal) {
  vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                     dot(model[2].xyz, model[2].xyz));
  return mat3(model) * (normal / max(scale2, vec3(1e-8)));
}
)";

}  // namespace

std::string cubeVertex() {
  return std::string(kHeader) + kCubeSurface + kInstanceModel + R"(
void main() {
  mat4 model = instanceModel();
  // Each cube squashes and sways about its own centre; the phase follows
  // the centre, so neighbours ripple like one jelly and a moving cube never jumps.
  float phase = ripplePhase(aModel3.xyz);
  float squash = sin(phase) * uWobble;   // uWobble: a fraction of the cube's size
  vec3 local = aPosition;
  local.y *= 1.0 + squash;
  local.xz *= 1.0 - 0.5 * squash;
  local.x += sin(phase * 0.7 + 1.3) * uWobble * 0.5 * local.y;
  surface(model * vec4(local, 1.0), normalToWorld(model, aNormal), aTint);
}
)";
}

// The outer faces of standing groups of cubes, placed in the world already
// (uModel and uNormalMatrix are the identity then).
std::string mergedCubesVertex() {
  return std::string(kHeader) + kCubeSurface + R"(
uniform mat4 uModel;
uniform mat3 uNormalMatrix;

void main() {
  surface(ripple(uModel * vec4(aPosition, 1.0)), uNormalMatrix * aNormal, aTint);
}
)";
}

// A moving figure's outer faces, in its own space: one instance per group
// that shows the figure, placed and turned by the instance's model matrix.
std::string figureVertex() {
  return std::string(kHeader) + kCubeSurface + kInstanceModel + R"(
void main() {
  mat4 model = instanceModel();
  surface(ripple(model * vec4(aPosition, 1.0)), normalToWorld(model, aNormal), aTint);
}
)";
}

std::string cubeFragment() {
  return std::string(kHeader) + kLighting + R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vTint;
uniform vec4 uColor;
uniform float uSpecular;
uniform float uShininess;
uniform float uRim;
out vec4 fragColor;

void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uCameraPosition - vWorldPosition);
  vec4 base = uColor * vTint;
  float facing = max(dot(n, toEye), 0.0);
  vec3 halfway = normalize(uLightDirection + toEye);
  float highlight = pow(max(dot(n, halfway), 0.0), max(uShininess, 1.0)) * uSpecular;
  float edge = 1.0 - facing;
  float rim = edge * edge * edge * uRim;
  // The rim brightens the edges of the skin, and at grazing angles lets a
  // little of the sky's (the fog's) colour through.
  vec3 rimColor = mix(mix(base.rgb, vec3(1.0), 0.6), uFogColor, 0.3);
  vec3 color = base.rgb * diffuse(n) + vec3(highlight) + rim * rimColor;
  // Highlights and edges of translucent jelly are less see-through.
  float alpha = clamp(base.a + (highlight + rim) * (1.0 - base.a), 0.0, 1.0);
  fragColor = vec4(applyFog(color, vWorldPosition), alpha);
}
)";
}

// The road is large on screen and lit by one light: its shading and fog
// are worked out per vertex (the road is finely divided along its length),
// which keeps the per-pixel cost on software GL to the painted lines. The
// colour comes out as colour * vLit + vFog, the fog's mix folded in.
std::string meshVertex() {
  return std::string(kHeader) + kLighting + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform vec2 uRepeats;           // dash and band periods along one unit of v
out vec2 vUv;
out vec2 vPeriods;               // v in dash periods, in band periods
out float vLit;
out vec3 vFog;

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  float visible = fogVisibility(world.xyz);
  vLit = diffuse(normalize(mat3(uModel) * aNormal)) * visible;
  vFog = uFogColor * (1.0 - visible);
  vUv = aUv;
  vPeriods = aUv.y * uRepeats;
  gl_Position = uViewProjection * world;
}
)";
}

// The surface look (platform/surface_look.h) comes in as uniforms worked
// out once a draw (MeshPass::applyLook), in units of u; a plain surface
// has no lanes, no edges and no bands. Software GL runs this for every
// pixel of the road, the largest thing on screen, so each line costs one
// distance and both share one antialiasing ramp: the edge lines and the
// lane lines lie far apart, the nearer one of the two paints a pixel.
std::string roadFragment() {
  return std::string(kHeader) + R"(
in vec2 vUv;
in vec2 vPeriods;
in float vLit;
in vec3 vFog;
uniform vec4 uColor;
uniform vec3 uBandColor;         // the colour in a band
uniform vec3 uPaint;
uniform float uLanes;
uniform float uLaneWidth;        // in u
uniform float uLaneHalfWidth;    // of a lane line, in u
uniform float uSide;             // no lane line nearer a side than this (2: none at all)
uniform float uDashFraction;
uniform float uEdgeOffset;       // the edge lines' distance from the middle, in u (huge: none)
uniform float uEdgeHalfWidth;    // in u
out vec4 fragColor;

void main() {
  // u runs 0..1 across the road.
  float u = vUv.x;
  float pixel = max(fwidth(u), 1e-5);
  float toEdge = abs(abs(u - 0.5) - uEdgeOffset) - uEdgeHalfWidth;
  float lane = u * uLanes;
  float toLane = abs(lane - floor(lane + 0.5)) * uLaneWidth - uLaneHalfWidth;
  // Lane lines only between lanes (the sides keep their edge lines), dashed.
  bool laneLine = u >= uSide && u <= 1.0 - uSide && fract(vPeriods.x) <= uDashFraction;
  float nearest = laneLine ? min(toEdge, toLane) : toEdge;
  // Antialiased over one pixel either side of the line's edge.
  float paint = 1.0 - smoothstep(-pixel, pixel, nearest);
  vec3 base = fract(vPeriods.y) >= 0.5 ? uBandColor : uColor.rgb;
  vec3 color = mix(base, uPaint, paint);
  fragColor = vec4(color * vLit + vFog, uColor.a);
}
)";
}

std::string particleVertex() {
  return std::string(kHeader) + R"(
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec4 aCentreSize;
layout(location = 7) in vec4 aColor;
layout(location = 8) in float aSpin;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec3 vWorldPosition;
out vec4 vColor;

void main() {
  // A flat piece turning in the view plane and flipping about its own axis.
  vec2 corner = vec2(aCorner.x * (0.25 + 0.75 * abs(cos(aSpin * 1.7))), aCorner.y);
  float c = cos(aSpin), s = sin(aSpin);
  corner = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
  vec3 world = aCentreSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * aCentreSize.w;
  vWorldPosition = world;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";
}

std::string particleFragment() {
  return std::string(kHeader) + kLighting + R"(
in vec3 vWorldPosition;
in vec4 vColor;
out vec4 fragColor;

void main() { fragColor = vec4(applyFog(vColor.rgb, vWorldPosition), vColor.a); }
)";
}

std::string quadVertex() {
  return std::string(kHeader) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 8) in vec4 aColor;
layout(location = 9) in vec4 aParams;
layout(location = 10) in vec4 aOutline;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vParams;

void main() {
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  vParams = aParams;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";
}

// One shader for every interface quad, so they all go in one draw:
//   mode 0: an atlas image (glyph or icon), params.x = the distance value of its
//           edge, params.y = that of its outline's outer edge (the outline colour
//           fills the band between them; its alpha is 0 for an image without);
//   mode 1: a rounded rectangle, uv = pixels from its centre, params.xy = half
//           size, params.z = corner radius.
std::string quadFragment() {
  return std::string(kHeader) + R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vParams;
uniform sampler2D uAtlas;
out vec4 fragColor;

void main() {
  // Every derivative is taken outside the branch on the mode.
  float field = texture(uAtlas, vUv).r;
  float fieldPixel = max(fwidth(field), 1e-4);
  vec2 q = abs(vUv) - vParams.xy + vec2(vParams.z);
  float box = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.z;
  float boxPixel = max(fwidth(box), 1e-4);

  float ramp = 0.7 * fieldPixel;
  float face = smoothstep(vParams.x - ramp, vParams.x + ramp, field);
  float ring = smoothstep(vParams.y - ramp, vParams.y + ramp, field);
  float panel = clamp(0.5 - box / boxPixel, 0.0, 1.0);
  // The face laid over its outline, as if the outline were drawn first and
  // the face blended over it, but from one sample and in one quad.
  float faceAlpha = (vParams.w < 0.5 ? face : panel) * vColor.a;
  float ringAlpha = vParams.w < 0.5 ? ring * vOutline.a * (1.0 - faceAlpha) : 0.0;
  float alpha = faceAlpha + ringAlpha;
  // Most of a glyph's quad lies outside the glyph: skipping those pixels
  // spares the blend, which software GL pays for pixel by pixel.
  if (alpha <= 0.0) discard;
  fragColor = vec4((vColor.rgb * faceAlpha + vOutline.rgb * ringAlpha) / alpha, alpha);
}
)";
}

// One triangle that covers the screen (its corners from gl_VertexID), showing
// the scene drawn at a smaller size, stretched with linear filtering.
std::string stretchVertex() {
  return std::string(kHeader) + R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

std::string stretchFragment() {
  return std::string(kHeader) + R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";
}

// One triangle over the whole screen at the far depth, so that with the
// depth test on it only reaches the pixels nothing else has drawn. Each
// corner carries the ray through it, scaled by w: that is linear across the
// screen, so the interpolated ray points through every pixel.
std::string skyVertex() {
  return std::string(kHeader) + R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vRay;

void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vec4 onNearPlane = uInverseViewProjection * vec4(corner, -1.0, 1.0);
  vRay = (onNearPlane.xyz - onNearPlane.w * uCameraPosition) * sign(onNearPlane.w);
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";
}

// The fog's colour at and below the horizon, the top colour from the
// gradient's full elevation up (platform/sky.h holds the same rule).
std::string skyFragment() {
  return std::string(kHeader) + R"(
in vec3 vRay;
uniform vec3 uFogColor;
uniform vec3 uTopColor;
uniform float uReach;            // sine of the elevation of the full top colour
out vec4 fragColor;

void main() {
  float up = normalize(vRay).y;
  fragColor = vec4(mix(uFogColor, uTopColor, smoothstep(0.0, uReach, up)), 1.0);
}
)";
}

}  // namespace engine::shaders
