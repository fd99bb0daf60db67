/*
 * Builds scene objects out of engine components, the larger helpers stacked from the smaller ones.
 * For the interface, uiObject creates an object with its rectangle, and onLandscape and fillParent
 * rework that rectangle, so they need an object that already carries one. Text, panels, icons and
 * buttons are then added to the same object. modalLayer joins a filled rectangle, a panel and a
 * silent button, and question puts a box with two answers on such a layer. An action given to
 * addButton is wrapped, so that the click feedback follows it.
 */
#include "scenes/scene_kit.h"

#include "platform/focus.h"
#include "screens/action_feedback.h"

namespace jelly::kit {

engine::GameObject cubeTemplate(std::string_view name, const engine::Material* material, engine::Color tint,
                                float size) {
  engine::GameObject root = engine::CreateTemplate(name);
  root.transform().setLocalScale(engine::Vec3(size));
  engine::GameObject body = engine::CreateObject("Cube");
  auto& renderer = body.AddComponent<engine::MeshRenderer>();
  renderer.sharedMaterial = material;
  renderer.tint = tint;
  // The body is centred in its cell: figures place a cube by its corner.
  body.transform().SetParent(root.transform(), false);
  // At the default size of 0.1 the root's scale puts this centre 0.05 right of and 0.05 below the
  // root, so the root marks the cell's upper-left corner.
  body.transform().setLocalPosition({0.5f, -0.5f, 0});
  return root;
}

engine::GameObject uiObject(std::string_view name, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                            engine::GameObject parent) {
  engine::GameObject obj = engine::CreateObject(name);
  auto& rect = obj.AddComponent<engine::RectTransform>();
  rect.anchor = anchor;
  // The anchor doubles as the pivot: with {0.5, 0} the element's bottom middle sits on its
  // parent's, and an offset of {0, 24} lifts it 24 pixels clear of that edge.
  rect.pivot = anchor;
  rect.offset = offset;
  rect.size = size;
  if (parent) attach(obj, parent);
  return obj;
}

void onLandscape(engine::GameObject obj, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size) {
  onLandscape(obj, anchor, anchor, offset, size);
}

void onLandscape(engine::GameObject obj, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 offset,
                 engine::Vec2 size) {
  auto* rect = obj.GetComponent<engine::RectTransform>();
  // The closing {0, 0} is the stretch: an element that stretches on portrait screens gets a fixed
  // size here, so one that must stretch on landscape too needs its own Placement.
  rect->landscape = engine::Placement{anchor, pivot, offset, size, {0, 0}};
}

void fillParent(engine::GameObject obj) {
  auto* rect = obj.GetComponent<engine::RectTransform>();
  rect->anchor = rect->pivot = {0.5f, 0.5f};
  rect->offset = rect->size = {0, 0};
  rect->stretch = {1, 1};
  // Drops a landscape placement set earlier, which would otherwise replace the stretch there; call
  // onLandscape after this, not before.
  rect->landscape.reset();
}

engine::Text& addText(engine::GameObject obj, std::string text, float fontSize, engine::Color color,
                      engine::TextAnchor alignment) {
  auto& t = obj.AddComponent<engine::Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = alignment;
  return t;
}

engine::Text& addLabel(engine::GameObject obj, std::string text, float fontSize, engine::TextAnchor alignment) {
  static constexpr engine::Color kWhite{1, 1, 1, 1};
  auto& t = addText(obj, std::move(text), fontSize, kWhite, alignment);
  t.outline = kLabelOutline;
  return t;
}

engine::Image& addPanel(engine::GameObject obj, engine::Color color, float cornerRadius) {
  auto& img = obj.AddComponent<engine::Image>();
  img.color = color;
  img.cornerRadius = cornerRadius;
  return img;
}

engine::RawImage& addIcon(engine::GameObject obj, std::string_view texture, engine::Color color) {
  auto& img = obj.AddComponent<engine::RawImage>();
  img.texture = {std::string(texture)};
  img.color = color;
  return img;
}

engine::Button& addButton(engine::GameObject obj, std::function<void()> onClick) {
  auto& b = obj.AddComponent<engine::Button>();
  // Every control that acts clicks; a layer that only takes touches is silent.
  if (onClick)
    b.onClick = [action = std::move(onClick)] {
      action();
      ActionFeedback::controlPressed();
    };
  return b;
}

engine::GameObject modalLayer(std::string_view name, float dim, engine::GameObject parent) {
  engine::GameObject layer = uiObject(name, {0.5f, 0.5f}, {0, 0}, {0, 0}, parent);
  fillParent(layer);
  addPanel(layer, {0, 0, 0, dim});
  addButton(layer, {});  // takes the touch and does nothing with it
  return layer;
}

namespace {
engine::GameObject answer(const char* name, const char* text, engine::Color colour, engine::Vec2 anchor,
                          engine::GameObject box, std::function<void()> onClick) {
  engine::GameObject obj = uiObject(name, anchor, {0, 0}, {150, 80}, box);
  addPanel(obj, colour, 20);
  addLabel(obj, text, 32);
  addButton(obj, std::move(onClick));
  return obj;
}
}  // namespace

engine::GameObject question(std::string_view name, std::string text, std::function<void()> yes,
                            std::function<void()> no) {
  engine::GameObject layer = modalLayer(name, 0.35f);
  engine::GameObject box = uiObject("QuestionBox", {0.5f, 0.5f}, {0, 0}, kQuestionBox, layer);
  // Nearly opaque: nothing behind the question shows through its words.
  addPanel(box, {0.05f, 0.05f, 0.07f, 0.94f}, 26);
  addLabel(uiObject("Question", {0.5f, 0.74f}, {0, 0}, {420, 60}, box), std::move(text), 34);
  // In the 460-wide box YES starts 36.8 from the left edge (0.08 * 460) and NO ends 36.8 from the
  // right one, which leaves 86.4 between the two 150-wide buttons.
  answer("YesButton", "YES", {0.85f, 0.25f, 0.3f, 0.9f}, {0.08f, 0.12f}, box, std::move(yes));
  engine::GameObject noButton = answer("NoButton", "NO", {0.3f, 0.7f, 0.4f, 0.9f}, {0.92f, 0.12f}, box, std::move(no));
  // Without a pointer the focus stays on the question, starts on the safe
  // answer, and Esc or a pad's east button answers No.
  layer.AddComponent<engine::Modal>();
  noButton.GetComponent<engine::Button>()->cancel = true;
  // Neither button hides the layer again by itself, so the yes and no callbacks have to do it.
  layer.SetActive(false);
  return layer;
}

engine::GameObject childNamed(engine::GameObject root, std::string_view name) {
  // Among duplicate names the first in GetDescendants order wins; no match gives an empty object.
  for (engine::GameObject obj : engine::GetDescendants(root))
    if (obj != root && obj.name() == name) return obj;
  return {};
}

void attach(engine::GameObject child, engine::GameObject parent) {
  child.transform().SetParent(parent.transform(), false);
}

}  // namespace jelly::kit
