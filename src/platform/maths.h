// Maths helpers on glm in the engine's conventions: y up, angles in degrees,
// a heading (yaw) turns the forward direction +z towards +x.
#pragma once

#include <optional>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  Vec4 vec() const { return {r, g, b, a}; }
};

// Relative luminance of an opaque sRGB colour (0 black .. 1 white), and the
// contrast ratio of two such colours (1 .. 21), as web text measures them.
float relativeLuminance(Color c);
float contrastRatio(Color a, Color b);

inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kPi = 3.1415927f;

// Rotation by `degrees` about `axis` (right-handed; about +y a positive angle
// turns +z towards +x, which is the engine's heading convention).
Quat angleAxis(float degrees, Vec3 axis);
// Rotation about the world up axis by a heading in degrees.
Quat yaw(float degrees);
// Euler angles in degrees, applied z first, then x, then y (the usual y-up order).
Quat euler(Vec3 degrees);
// Inverse of euler(): each angle in [0, 360).
Vec3 eulerAngles(Quat q);

// Rounds to the nearest integer; a value exactly halfway goes to the even one.
int roundToInt(float v);

// Parses "#RRGGBB" (case-insensitive hex digits); anything else gives nullopt.
std::optional<Color> parseHtmlColor(std::string_view text);

// Heading (yaw, degrees) of a rotation's forward direction, in [-180, 180].
float headingOf(Quat q);

}  // namespace engine
