// Interface elements. Each lives on a scene object with a RectTransform that
// anchors it to the screen; sizes are in reference pixels. A portrait screen
// is at least 540x960 of them (scale min(width/540, height/960)), a landscape
// one at least 960x540 (scale min(width/960, height/540)), so an element
// keeps the same size in pixels when a phone turns, and a layout may give an
// element a second placement for landscape screens.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "behaviour.h"
#include "maths.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left, y up
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

// Where an element hangs and how big it is.
struct Placement {
  Vec2 anchor{0.5f, 0.5f};   // point of the parent (0..1 each way) the element hangs from
  Vec2 pivot{0.5f, 0.5f};    // point of the element (0..1) placed at the anchor
  Vec2 offset{0, 0};         // reference pixels from the anchor
  Vec2 size{100, 40};        // reference pixels
  Vec2 stretch{0, 0};        // fraction of the parent's size added to `size` (1: as wide)
};

class RectTransform : public ComponentOf<RectTransform> {
 public:
  DrawRole drawRole() const override { return DrawRole::Rect; }
  Vec2 anchor{0.5f, 0.5f};   // point of the screen (0..1 each way) the element hangs from
  Vec2 pivot{0.5f, 0.5f};    // point of the element (0..1) placed at the anchor
  Vec2 offset{0, 0};         // reference pixels from the anchor
  Vec2 size{100, 40};        // reference pixels
  Vec2 stretch{0, 0};        // fraction of the parent's size added to `size`
  std::optional<Placement> landscape;  // used instead on a screen wider than tall
  float rotation = 0;        // degrees about the screen normal (counter-clockwise)
  int order = 0;             // draw order among siblings; later draws on top

  static float scale();      // reference pixels → screen pixels
  static bool isLandscape(); // the screen is wider than tall
  // The placement in effect on the current screen.
  Placement placement() const;
  Rect screenRect() const;
  // Turns the element by `degrees` about its own z axis.
  void rotateZ(float degrees) { rotation += degrees; }
};

// A line or block of interface text.
class Text : public ComponentOf<Text> {
 public:
  DrawRole drawRole() const override { return DrawRole::Text; }
  std::string text;          // UTF-8
  Color color{1, 1, 1, 1};
  float fontSize = 32;       // reference pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Color outline{0, 0, 0, 0}; // alpha 0: none
};

// A texture drawn by the program: the name of a registered icon (platform/icon_registry.h).
struct Texture {
  std::string name;
  bool operator==(const Texture&) const = default;
};

class RawImage : public ComponentOf<RawImage> {
 public:
  DrawRole drawRole() const override { return DrawRole::Picture; }
  Texture texture;
  Color color{1, 1, 1, 1};
};

// A plain coloured panel (optionally rounded).
class Image : public ComponentOf<Image> {
 public:
  DrawRole drawRole() const override { return DrawRole::Panel; }
  Color color{1, 1, 1, 1};
  float cornerRadius = 0;    // reference pixels
};

// A control: consumes the touches that begin on it and calls onClick when
// such a touch ends on it.
class Button final : public ComponentOf<Button> {
 public:
  std::function<void()> onClick;
  bool interactable = true;
  // Without a pointer (platform/focus.h): the control focused first on its
  // screen, and the one Esc or a pad's east button presses (a question's No).
  bool defaultFocus = false;
  bool cancel = false;
};

// A short looping-or-once animation of an interface element or object:
// "pulse" scales it up and down, "pop" scales in once, "spin" turns it.
class Animation : public BehaviourOf<Animation> {
 public:
  DrawRole drawRole() const override { return DrawRole::Animation; }
  std::string clip = "pulse";
  float duration = 0.6f;
  float strength = 0.15f;
  bool playOnEnable = false;

  void Play();
  bool isPlaying() const { return playing_; }
  float phase() const { return elapsed_ / duration; }
  // The scale factor the clip gives now (1 when not playing).
  float currentScale() const;

  void OnEnable() override;
  void Update() override;

 private:
  bool playing_ = false;
  float elapsed_ = 0;
};

// Text standing in the 3D world (floating "+1" texts), facing the camera.
class TextMesh : public ComponentOf<TextMesh> {
 public:
  DrawRole drawRole() const override { return DrawRole::WorldText; }
  std::string text;
  Color color{1, 1, 1, 1};
  float characterSize = 0.15f;  // world units per line
  // Drawn round the glyphs (alpha 0: none), so the text reads over whatever
  // lies behind it; it fades with the text's own alpha.
  Color outline{0, 0, 0, 0};
  // Kept this many density-independent pixels inside the screen's edges,
  // moved across the view as far as needed (0: drawn where it stands).
  float screenMargin = 0;
};

// Immediate-mode labels drawn during OnGUI, in screen pixels with the origin
// at the top-left (as immediate-mode GUIs are laid out).
struct GUIStyle {
  TextAnchor alignment = TextAnchor::UpperLeft;
  int fontSize = 12;
  Color textColor{1, 1, 1, 1};
};

struct GuiLabel {
  Rect rect;   // top-left origin
  std::string text;
  GUIStyle style;
};

class GUI {
 public:
  static void Label(Rect rect, const std::string& text, const GUIStyle& style);
  static const std::vector<GuiLabel>& labels();   // this frame's labels
  static void beginFrame();
};

// Engine loop: lets the controls take the touches that begin on them.
void dispatchInterfaceInput();
// The control a touch beginning at `point` (screen pixels) would press: the
// topmost active, interactable one there, or none.
GameObject controlAt(Vec2 point);

}  // namespace engine
