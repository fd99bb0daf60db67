// The interface's icons, drawn by the program (no image files): each a
// signed-distance shape over [-1, 1] both ways, y up.
#include "content/icons.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/icon_registry.h"
#include "platform/sdf_shapes.h"

namespace jelly {

namespace {

using engine::kPi;
using engine::Vec2;
using namespace engine::sdf;

// --- shapes shared by several icons (all in [-1, 1], y up) ----------------------

float musicNotes(Vec2 p) {
  // The two stems end exactly where the slanted beam begins and ends, (-0.19, 0.60) and (0.73,
  // 0.76), so those points must move together.
  return unite({ellipse(p, {-0.42f, -0.58f}, {0.27f, 0.19f}, 0.35f),
                ellipse(p, {0.50f, -0.42f}, {0.27f, 0.19f}, 0.35f),
                capsule(p, {-0.19f, -0.55f}, {-0.19f, 0.60f}, 0.065f),
                capsule(p, {0.73f, -0.39f}, {0.73f, 0.76f}, 0.065f),
                capsule(p, {-0.19f, 0.60f}, {0.73f, 0.76f}, 0.12f)});
}

// A slash from top left to bottom right with a clear gap around it.
float slashedOut(float shape, Vec2 p) {
  const Vec2 a{-0.85f, 0.85f}, b{0.85f, -0.85f};
  // The shape is cut with a band of radius 0.2 and the bar drawn at 0.08, which leaves 0.12 clear
  // on each side. The cut must come first, or it would remove the bar too.
  return std::min(cut(shape, capsule(p, a, b, 0.2f)), capsule(p, a, b, 0.08f));
}

float speaker(Vec2 p) {
  const Vec2 outline[] = {{-0.82f, -0.26f}, {-0.45f, -0.26f}, {0.02f, -0.69f},
                          {0.02f, 0.69f},   {-0.45f, 0.26f},  {-0.82f, 0.26f}};
  // Taking 0.03 off the distance grows the outline by that much and rounds its corners.
  return polygon(p, outline) - 0.03f;
}

// An arrow pointing to +x.
float arrowRight(Vec2 p) {
  const Vec2 head[] = {{0.80f, 0.0f}, {0.15f, 0.55f}, {0.15f, -0.55f}};
  // The shaft runs on to x = 0.25, past the head's back edge at 0.15, so no seam shows between
  // them. The tip reaches 0.80 + 0.05 = 0.85.
  return std::min(capsule(p, {-0.75f, 0.0f}, {0.25f, 0.0f}, 0.13f), polygon(p, head) - 0.05f);
}

// Two chevrons pointing to +y.
float doubleChevronUp(Vec2 p) {
  float d = std::numeric_limits<float>::max();
  // Each y is the middle of one chevron. For 0.28 the arms rise from y = 0 at the sides to 0.53 at
  // the centre, and the other chevron lies 0.6 lower.
  for (float y : {-0.32f, 0.28f}) {
    d = std::min(d, capsule(p, {-0.55f, y - 0.28f}, {0.0f, y + 0.25f}, 0.12f));
    d = std::min(d, capsule(p, {0.0f, y + 0.25f}, {0.55f, y - 0.28f}, 0.12f));
  }
  return d;
}

// An arrow along the upper half pointing to +x.
float upperArrowRight(Vec2 p) {
  const Vec2 head[] = {{0.85f, 0.38f}, {0.30f, 0.74f}, {0.30f, 0.02f}};
  return std::min(capsule(p, {-0.75f, 0.38f}, {0.35f, 0.38f}, 0.09f), polygon(p, head) - 0.03f);
}

// A five-pointed star with one tip straight up: ten corners, alternately on the outer radius and
// at 0.42 of it. The corners are pulled in by 0.04 and the whole shape grown by 0.04 again, so the
// tips come out round yet still reach `outer`. For 0.98 the tip corners lie at 0.94.
float star(Vec2 p, Vec2 centre, float outer) {
  std::array<Vec2, 10> v;
  for (int i = 0; i < 10; ++i) {
    const float angle = kPi / 2 + i * kPi / 5;
    const float r = (i % 2 == 0 ? outer : outer * 0.42f) - 0.04f;
    v[i] = centre + r * Vec2(std::cos(angle), std::sin(angle));
  }
  return polygon(p, v) - 0.04f;
}

// The figure-eight curve (lemniscate of Bernoulli), stroked.
float lemniscate(Vec2 p) {
  constexpr int kSteps = 96;
  float d = std::numeric_limits<float>::max();
  auto point = [](int i) {
    const float t = 2 * kPi * i / kSteps;
    const float s = std::sin(t), c = std::cos(t), k = 0.85f / (1 + s * s);
    return Vec2(k * c, k * s * c * 1.25f);
  };
  Vec2 previous = point(0);
  // Runs to kSteps inclusive, because point(kSteps) falls back on point(0) and closes the curve.
  for (int i = 1; i <= kSteps; ++i) {
    const Vec2 next = point(i);
    d = std::min(d, capsule(p, previous, next, 0.0f));
    previous = next;
  }
  // The segments have no thickness of their own; the stroke is added once here. The curve reaches
  // x = 0.85, so with the stroke it ends at 0.98, just inside the picture.
  return d - 0.13f;
}

// --- the icons ------------------------------------------------------------------

float musicOn(Vec2 p) { return musicNotes(p); }
float musicOff(Vec2 p) { return slashedOut(musicNotes(p), p); }
float soundOn(Vec2 p) {
  return unite({speaker(p), arc(p, {0.05f, 0}, 0.42f, 0.07f, 0, 0.8f),
                arc(p, {0.05f, 0}, 0.75f, 0.07f, 0, 0.8f)});
}
float soundOff(Vec2 p) {
  return unite({speaker(p), capsule(p, {0.36f, -0.3f}, {0.86f, 0.3f}, 0.075f),
                capsule(p, {0.36f, 0.3f}, {0.86f, -0.3f}, 0.075f)});
}
float swipeRight(Vec2 p) { return arrowRight(p); }
float swipeLeft(Vec2 p) { return arrowRight(-p); }
// The point is turned, not the shape, so the angle has the opposite sign to the arrow's turn: -90
// degrees takes (0, 0.8) to the arrow's tip at (0.8, 0), and the arrow appears pointing up.
float swipeUp(Vec2 p) { return arrowRight(rotate(p, -kPi / 2)); }
float swipeDown(Vec2 p) { return arrowRight(rotate(p, kPi / 2)); }
float speedUp(Vec2 p) { return doubleChevronUp(p); }
float speedDown(Vec2 p) { return doubleChevronUp({p.x, -p.y}); }
// Negating p is a half turn, so the second arrow lies in the lower half and points to -x.
float reverse(Vec2 p) { return std::min(upperArrowRight(p), upperArrowRight(-p)); }
float pause(Vec2 p) {
  return std::min(box(p, {-0.35f, 0}, {0.16f, 0.7f}, 0.08f), box(p, {0.35f, 0}, {0.16f, 0.7f}, 0.08f));
}
float play(Vec2 p) {
  // A triangle pointing right, its centre of area at the middle.
  const Vec2 corners[] = {{-0.5f, 0.72f}, {0.75f, 0}, {-0.5f, -0.72f}};
  return polygon(p, corners);
}
float restart(Vec2 p) {
  // A clockwise ring open at the upper right, its arrowhead at the top end.
  const Vec2 head[] = {{0.40f, 0.62f}, {-0.05f, 0.98f}, {-0.05f, 0.26f}};
  // The arc is centred on 240 degrees and extends 150 to each side, leaving a gap from 30 to 90
  // degrees. Its end at 90 degrees is (0, 0.62), the height of the arrowhead's tip, so a new
  // radius means moving the head as well.
  return std::min(arc(p, {0, 0}, 0.62f, 0.13f, kPi * 4 / 3, kPi * 5 / 6), polygon(p, head));
}
float loadingRing(Vec2 p) { return arc(p, {0, 0}, 0.76f, 0.12f, -kPi / 2, kPi * 0.8f); }
float tapHand(Vec2 p) {
  // The pointing finger ends at (-0.12, 0.42), which is also the centre of both tap arcs; move
  // them together.
  return unite({capsule(p, {-0.12f, -0.05f}, {-0.12f, 0.42f}, 0.14f),
                box(p, {0.08f, -0.47f}, {0.36f, 0.33f}, 0.18f),
                capsule(p, {0.13f, -0.2f}, {0.13f, -0.08f}, 0.12f),
                capsule(p, {0.35f, -0.24f}, {0.35f, -0.14f}, 0.11f),
                capsule(p, {-0.44f, -0.45f}, {-0.33f, -0.22f}, 0.11f),
                arc(p, {-0.12f, 0.42f}, 0.33f, 0.05f, kPi / 2, 0.9f),
                arc(p, {-0.12f, 0.42f}, 0.52f, 0.05f, kPi / 2, 0.7f)});
}
// A key of the keyboard: a rounded cap's outline around a smaller `inner` shape.
float keyCap(Vec2 p, float inner) {
  // The absolute value turns the filled box into a line along its edge, 0.07 to either side.
  return std::min(std::abs(box(p, {0, 0}, {0.84f, 0.84f}, 0.22f)) - 0.07f, inner);
}
float arrowKey(Vec2 p, float turn) {
  // Dividing the point by 0.55 shrinks the arrow to that size, and multiplying the result by 0.55
  // brings the distance back to the picture's units. Without that the edge ramp would be scaled
  // wrongly.
  const Vec2 q = rotate(p, turn) / 0.55f;
  return keyCap(p, arrowRight(q) * 0.55f);
}
float keyRight(Vec2 p) { return arrowKey(p, 0); }
float keyLeft(Vec2 p) { return arrowKey(p, kPi); }
float keyUp(Vec2 p) { return arrowKey(p, -kPi / 2); }
float keyDown(Vec2 p) { return arrowKey(p, kPi / 2); }
// The return key: an arrow that comes down and turns left.
float keyEnter(Vec2 p) {
  const Vec2 head[] = {{-0.52f, -0.2f}, {-0.2f, 0.06f}, {-0.2f, -0.46f}};
  return keyCap(p, unite({capsule(p, {0.4f, 0.42f}, {0.4f, -0.2f}, 0.08f),
                          capsule(p, {0.4f, -0.2f}, {-0.24f, -0.2f}, 0.08f), polygon(p, head) - 0.02f}));
}
// A d-pad: a plus of four arms, outlined, with the arm towards +x filled.
float dpadRight(Vec2 p) {
  const float plus = std::min(box(p, {0, 0}, {0.86f, 0.3f}, 0.08f), box(p, {0, 0}, {0.3f, 0.86f}, 0.08f));
  // The maximum keeps only what is both inside the plus and right of x = 0.36. At (0.6, 0) the
  // second term is -0.24, so the arm is filled; at (0, 0.6) it is 0.36, so that arm stays an
  // outline.
  const float pressed = std::max(plus, 0.36f - p.x);  // the arm beyond the middle square
  return std::min(std::abs(plus) - 0.05f, pressed);
}
float dpadLeft(Vec2 p) { return dpadRight(-p); }
float dpadUp(Vec2 p) { return dpadRight(rotate(p, -kPi / 2)); }
float dpadDown(Vec2 p) { return dpadRight(rotate(p, kPi / 2)); }
// A gamepad's four face buttons, outlined, with the lower (south) one filled.
float padSouthButton(Vec2 p) {
  float d = circle(p, {0, -0.58f}, 0.3f);
  for (Vec2 c : {Vec2{0, 0.58f}, Vec2{-0.58f, 0}, Vec2{0.58f, 0}}) d = std::min(d, std::abs(circle(p, c, 0.27f)) - 0.06f);
  return d;
}
float infinity(Vec2 p) { return lemniscate(p); }
// A star reaches further up than down (0.98 against about 0.79), so it is lowered by 0.06 to even
// out the margins.
float starIcon(Vec2 p) { return star(p, {0, -0.06f}, 0.98f); }
float rate(Vec2 p) {
  return unite({star(p, {0, 0.12f}, 0.5f), star(p, {-0.64f, -0.14f}, 0.34f),
                star(p, {0.64f, -0.14f}, 0.34f)});
}

// `distance` is negative inside the shape and positive outside. A plain function pointer is enough
// since no shape keeps state.
struct IconShape {
  std::string_view name;
  float (*distance)(Vec2);
};

// The one list behind registration, iconNames() and drawIcon(): a new row reaches all three, and
// the row order is the order of names callers see. Names must be unique, as findIcon() stops at
// the first match.
constexpr IconShape kIcons[] = {
    {"music_on",     musicOn},
    {"music_off",    musicOff},
    {"sound_on",     soundOn},
    {"sound_off",    soundOff},
    {"swipe_left",   swipeLeft},
    {"swipe_right",  swipeRight},
    {"swipe_up",     swipeUp},
    {"swipe_down",   swipeDown},
    {"speed_up",     speedUp},
    {"speed_down",   speedDown},
    {"reverse",      reverse},
    {"pause",        pause},
    {"play",         play},
    {"restart",      restart},
    {"loading_ring", loadingRing},
    {"tap_hand",     tapHand},
    {"infinity",     infinity},
    {"star",         starIcon},
    {"rate",         rate},
    {"key_left",     keyLeft},
    {"key_right",    keyRight},
    {"key_up",       keyUp},
    {"key_down",     keyDown},
    {"key_enter",    keyEnter},
    {"dpad_left",    dpadLeft},
    {"dpad_right",   dpadRight},
    {"dpad_up",      dpadUp},
    {"dpad_down",    dpadDown},
    {"pad_south",    padSouthButton},
};

const IconShape* findIcon(std::string_view name) {
  for (const IconShape& icon : kIcons)
    if (icon.name == name) return &icon;
  return nullptr;
}

}  // namespace

void registerIcons() {
  for (const IconShape& icon : kIcons) engine::registerIcon(std::string(icon.name), icon.distance);
}

const std::vector<std::string_view>& iconNames() {
  // Built on the first call and kept, so the returned reference stays valid. The views point at
  // the string literals in kIcons, which live as long as the program.
  static const std::vector<std::string_view> all = [] {
    std::vector<std::string_view> v;
    for (const IconShape& icon : kIcons) v.push_back(icon.name);
    return v;
  }();
  return all;
}

std::vector<uint8_t> drawIcon(std::string_view name, int size, engine::Color color) {
  const IconShape* icon = findIcon(name);
  // Only the name is checked here; the size goes to rasterizeIcon() as given.
  if (icon == nullptr) return {};
  return engine::rasterizeIcon(icon->distance, size, color);
}

}  // namespace jelly
