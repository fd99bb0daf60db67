#include "ui.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <typeinfo>

#include "input.h"
#include "time.h"
#include "world.h"

namespace engine {

// --- layout -------------------------------------------------------------------------

float RectTransform::scale() {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (isLandscape()) return std::min(w / 960.0f, h / 540.0f);
  return std::min(w / 540.0f, h / 960.0f);
}

bool RectTransform::isLandscape() { return Screen::width() > Screen::height(); }

Placement RectTransform::placement() const {
  if (landscape && isLandscape()) return *landscape;
  return {anchor, pivot, offset, size, stretch};
}

Rect RectTransform::screenRect() const {
  // Hang from the nearest ancestor with a rectangle, or from the screen.
  Rect parent{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  for (Transform t = transform().parent(); t; t = t.parent())
    if (auto* r = t.gameObject().GetComponent<RectTransform>()) {
      parent = r->screenRect();
      break;
    }
  const float k = scale();
  const Placement p = placement();
  const Vec2 parentSize(parent.width, parent.height);
  const Vec2 px = p.size * k + p.stretch * parentSize;
  const Vec2 at = Vec2(parent.x, parent.y) + p.anchor * parentSize + p.offset * k;
  return {at.x - p.pivot.x * px.x, at.y - p.pivot.y * px.y, px.x, px.y};
}

// --- animation ------------------------------------------------------------------------

void Animation::Play() {
  playing_ = true;
  elapsed_ = 0;
}

void Animation::OnEnable() {
  if (playOnEnable) Play();
}

void Animation::Update() {
  if (!playing_) return;
  elapsed_ += Time::deltaTime();
  if (elapsed_ >= duration) {
    playing_ = false;
    elapsed_ = 0;
  }
}

float Animation::currentScale() const {
  if (!playing_) return 1;
  const float p = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
  if (clip == "pop") return 1 + strength * std::sin(p * kPi) * (1 - p);
  return 1 + strength * std::sin(p * kPi);  // "pulse" and anything else
}

// --- immediate labels -------------------------------------------------------------------

namespace {
std::vector<GuiLabel>& guiLabels() {
  static std::vector<GuiLabel> labels;
  return labels;
}
}  // namespace

void GUI::Label(Rect rect, const std::string& text, const GUIStyle& style) {
  guiLabels().push_back({rect, text, style});
}
const std::vector<GuiLabel>& GUI::labels() { return guiLabels(); }
void GUI::beginFrame() { guiLabels().clear(); }

// --- controls -------------------------------------------------------------------------

namespace {
// The control each finger went down on.
std::map<int, GameObject>& pressed() {
  static std::map<int, GameObject> p;
  return p;
}

// Depth first under `index`, in listing order; the last hit wins. An
// inactive object's subtree holds no active control, so it is skipped whole
// (the scene's pools keep thousands of inactive objects).
void findControl(World& w, uint32_t index, Vec2 point, GameObject& hit) {
  const World::Slot& s = w.at(index);
  if (!s.activeSelf) return;
  const GameObject o(w.idOf(index));
  // As GetComponent<Button>, with the slot already at hand; Button is final,
  // so comparing the exact type finds the same component as a cast would
  // (and costs far less across the thousands of objects a touch walks).
  Button* button = nullptr;
  for (const auto& c : s.components) {
    Component& component = *c;
    if (typeid(component) == typeid(Button)) {
      button = static_cast<Button*>(&component);
      break;
    }
  }
  if (button && button->interactable && button->enabled && o.activeInHierarchy()) {
    auto* rect = o.GetComponent<RectTransform>();
    if (rect && rect->screenRect().contains(point)) hit = o;
  }
  for (uint32_t child : s.children) findControl(w, child, point, hit);
}

}  // namespace

// The last in draw order wins: it is drawn on top.
GameObject controlAt(Vec2 point) {
  GameObject hit;
  World& w = World::get();
  for (uint32_t root : std::vector<uint32_t>(w.roots())) findControl(w, root, point, hit);
  return hit;
}

void dispatchInterfaceInput() {
  for (const Touch& t : std::vector<Touch>(Input::rawTouches())) {
    if (t.phase == TouchPhase::Began) {
      if (GameObject control = controlAt(t.position)) {
        pressed()[t.fingerId] = control;
        Input::consumeFinger(t.fingerId);
      }
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      auto it = pressed().find(t.fingerId);
      if (it == pressed().end()) continue;
      GameObject control = it->second;
      pressed().erase(it);
      if (t.phase == TouchPhase::Canceled || !control.activeInHierarchy()) continue;
      auto* rect = control.GetComponent<RectTransform>();
      auto* button = control.GetComponent<Button>();
      if (rect && button && button->onClick && rect->screenRect().contains(t.position)) button->onClick();
    }
  }
}

}  // namespace engine
