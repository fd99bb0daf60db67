#include "scenes/scene_kit.h"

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
  body.transform().setLocalPosition({0.5f, -0.5f, 0});
  return root;
}

engine::GameObject uiObject(std::string_view name, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                            engine::GameObject parent) {
  engine::GameObject obj = engine::CreateObject(name);
  auto& rect = obj.AddComponent<engine::RectTransform>();
  rect.anchor = anchor;
  rect.pivot = anchor;
  rect.offset = offset;
  rect.size = size;
  if (parent) attach(obj, parent);
  return obj;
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
  static constexpr engine::Color kShadow{0, 0, 0, 0.35f};
  auto& t = addText(obj, std::move(text), fontSize, kWhite, alignment);
  t.outline = kShadow;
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
  b.onClick = std::move(onClick);
  return b;
}

void attach(engine::GameObject child, engine::GameObject parent) {
  child.transform().SetParent(parent.transform(), false);
}

}  // namespace jelly::kit
