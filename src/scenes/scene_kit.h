// Small helpers for composing scenes in code: cube templates, interface
// elements anchored to the screen, labels and controls.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace jelly::kit {

// The cube size shared by every figure (jelly, walls, borders, items): a wall
// of five cubes exactly fills a lane 0.5 wide.
inline constexpr float kCubeSize = 0.1f;

// A cube template: a root scaled to the cube size whose first child carries
// the renderer (figures put their material on that child's renderer).
engine::GameObject cubeTemplate(std::string_view name, const engine::Material* material,
                                engine::Color tint = {1, 1, 1, 1}, float size = kCubeSize);

// An object with a rectangle hanging from `anchor` (0..1 of its parent or the
// screen), placed by `offset` and sized in reference pixels (540x960 screen).
engine::GameObject uiObject(std::string_view name, engine::Vec2 anchor, engine::Vec2 offset,
                            engine::Vec2 size, engine::GameObject parent = {});

// Gives `obj` another placement on landscape screens (anchor and pivot alike,
// unless a pivot is given).
void onLandscape(engine::GameObject obj, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size);
void onLandscape(engine::GameObject obj, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 offset,
                 engine::Vec2 size);
// Stretches `obj` over its parent (or the whole screen), whatever its size.
void fillParent(engine::GameObject obj);

engine::Text& addText(engine::GameObject obj, std::string text, float fontSize,
                      engine::Color color = {1, 1, 1, 1},
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// White interface text with a soft dark outline, readable over any fog colour.
// The soft dark outline of white labels: dark enough that white reads at a
// contrast of 3:1 or more on the palest fog of the level table (#F1F1F1,
// #F7FF3E) and on the pale road.
inline constexpr engine::Color kLabelOutline{0, 0, 0, 0.55f};
engine::Text& addLabel(engine::GameObject obj, std::string text, float fontSize,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Image& addPanel(engine::GameObject obj, engine::Color color, float cornerRadius = 0);
engine::RawImage& addIcon(engine::GameObject obj, std::string_view texture,
                          engine::Color color = {1, 1, 1, 1});
// A control: `onClick` runs when it is pressed, then the control clicks
// (with the sound effects on). An empty `onClick` makes a silent touch catcher.
engine::Button& addButton(engine::GameObject obj, std::function<void()> onClick);
// A full-screen dimming layer that takes every touch that begins on it, so
// nothing behind it (controls or the game) answers while it shows; the
// children added to it afterwards draw and answer on top.
engine::GameObject modalLayer(std::string_view name, float dim, engine::GameObject parent = {});

// A modal question over the whole screen with its two answers far apart:
// yes at the left, no at the right. Hidden until shown. Its box, "QuestionBox",
// is kQuestionBox reference pixels, in the middle of the screen.
inline constexpr engine::Vec2 kQuestionBox{460, 240};
engine::GameObject question(std::string_view name, std::string text, std::function<void()> yes,
                            std::function<void()> no);

// The first object named `name` under `root` (root excluded), or empty.
engine::GameObject childNamed(engine::GameObject root, std::string_view name);

// Makes `child` a child of `parent` keeping its local placement.
void attach(engine::GameObject child, engine::GameObject parent);

}  // namespace jelly::kit
