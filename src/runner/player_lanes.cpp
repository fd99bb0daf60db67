// How touches become swipes, how swipes turn the figure and change the lane,
// how the figure is built from cubes, and the judging of a reached row.
#include <cmath>
#include <string>
#include <string_view>

#include "obstacles/obstacle_creator.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"
#include "runner/player.h"
#include "screens/action_feedback.h"
#include "screens/pause.h"

namespace jelly {

namespace {

// A touch can become a swipe only once the finger has travelled further than
// this from where it came down (the usual touch slop of phones): a tapping
// fingertip rolls a few pixels, and that roll must not change the lane.
constexpr float kTouchSlopDp = 8;
// Past the slop, a touch becomes a swipe once one axis leads the other by
// more than this. Both are density-independent pixels, so the same finger
// movement counts the same on a screen of any pixel density.
constexpr float kSwipeLeadDp = 2;
// Distances within this much of a threshold count as on it: positions come
// through a scale from page or window units and carry its rounding.
constexpr float kThresholdToleranceDp = 1e-3f;
// After a judged row the old figure stays for this much arc parameter.
constexpr float kRedrawDelayDegrees = 1.5f;

float signOf(float value) { return value >= 0 ? 1.0f : -1.0f; }

}  // namespace

// --- [SECTION] swipes ------------------------------------------------------------

void Player::DetectSwipe() {
  h = 0;
  v = 0;
  // While paused the game takes no steering, not even for later: a touch
  // under way is forgotten, and one begun now gives nothing when it ends.
  if (Pause::isPaused) {
    onAction = false;
    return;
  }
  if (engine::Input::touchCount() == 0) {
    readKeys();
    return;
  }
  const engine::Touch touch = engine::Input::GetTouch(0);
  const engine::Vec2 at = touch.position;
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      touchStartPos = engine::Vec3(at.x, at.y, 0);
      onAction = true;
      break;
    case engine::TouchPhase::Moved: {
      if (!onAction) break;
      const float dx = std::abs(at.x - touchStartPos.x);
      const float dy = std::abs(at.y - touchStartPos.y);
      const float density = engine::Screen::density();
      if (std::hypot(dx, dy) / density <= kTouchSlopDp + kThresholdToleranceDp) break;  // still a tap
      const float leadDp = std::abs(dy - dx) / density;
      if (leadDp <= kSwipeLeadDp + kThresholdToleranceDp) break;  // not decided yet
      onAction = false;                                  // one action per touch
      if (dy > dx)
        v = signOf(at.y - touchStartPos.y);
      else
        h = signOf(at.x - touchStartPos.x);
      break;
    }
    case engine::TouchPhase::Ended:
      // A touch that never became a swipe is a tap: the right half turns the
      // figure forward, the left half (and the very middle) back.
      if (onAction) v = at.x > engine::Screen::width() * 0.5f ? 1.0f : -1.0f;
      onAction = false;
      break;
    default:
      break;
  }
}

// Keys and gamepads steer as swipes do: arrows, A/D or the pad's d-pad and
// stick left/right change the lane, up/down, W/S or the pad up/down turn
// the figure. A pad's push presses once (platform/gamepad.h), like one swipe.
void Player::readKeys() {
  using engine::Input;
  auto pressed = [](std::string_view key, std::string_view letter) {
    return Input::GetKeyDown(key) || Input::GetKeyDown(letter) || Input::GetKeyDown(std::string("pad_") += key);
  };
  if (pressed("left", "a")) h = -1;
  if (pressed("right", "d")) h = 1;
  if (pressed("up", "w")) v = 1;
  if (pressed("down", "s")) v = -1;
}

// --- [SECTION] figure and lane -----------------------------------------------------

void Player::changeFigure(float v) {
  if (v == 0) return;
  switchType(v);
  drawType();
  squash.kickTurn();
  ActionFeedback::figureTurned();
}

void Player::switchType(float input) {
  const int last = static_cast<int>(objectDefs.ConvertableTypes[mType].size()) - 1;
  mTypeIndex += input > 0 ? 1 : -1;
  if (mTypeIndex > last) mTypeIndex = 0;
  if (mTypeIndex < 0) mTypeIndex = last;
}

void Player::changeLane(float h) {
  // The reverse item makes a swipe act the other way.
  const float k = reverseValue * h;
  if (k > 0 && roadPosition <= 0) {
    roadPosition += 1;
    horizontalMoveSign = 1;
  } else if (k < 0 && roadPosition >= 0) {
    roadPosition -= 1;
    horizontalMoveSign = -1;
  } else {
    return;  // a swipe towards the side the jelly is already on is ignored
  }
  squash.kickLaneChange();
  ActionFeedback::laneChanged();
}

void Player::countDownRedraw(float dt) {
  if (!changeType) return;
  changeTypeDistance -= Speed * dt;
  if (changeTypeDistance < 0) {
    drawType();
    changeType = false;
  }
}

// --- [SECTION] the figure's cubes ------------------------------------------------

void Player::drawType() {
  for (engine::GameObject cube : cubeList) engine::Destroy(cube);
  cubeList.clear();
  if (!cubePrefab || !figure) return;

  const float s = cubePrefab.transform().localScale().x;
  const auto& cells = objectDefs.TypeDefList[shownFigure()];
  // The figure's root stands at the bottom of the grid's middle, the point
  // its squash and stretch keeps in place; the cubes are laid out around it
  // in its own frame, whatever scale the spring gives it just now.
  const engine::Vec3 pivot(0.5f * ObjectTypeDefinitions::kFigureSide * s, 0, 0);
  engine::Transform root = figure.transform();
  root.setLocalPosition(pivot);
  // The material is shared by every copy of the template: set it once.
  if (cubePrefab.transform().childCount() > 0) {
    engine::GameObject body = cubePrefab.transform().GetChild(0).gameObject();
    if (auto* renderer = body.GetComponent<engine::MeshRenderer>())
      renderer->sharedMaterial = engine::Resources::LoadMaterial(materialPath);
  }
  for (int r = 0; r < ObjectTypeDefinitions::kFigureSide; ++r) {
    for (int c = 0; c < ObjectTypeDefinitions::kFigureSide; ++c) {
      if (cells[ObjectTypeDefinitions::kFigureSide * r + c] != 1) continue;
      const engine::Vec3 offset(c * s, (ObjectTypeDefinitions::kFigureSide - r) * s, 0);
      engine::GameObject cube = engine::Instantiate(cubePrefab);
      cube.transform().SetParent(root, false);
      cube.transform().setLocalPosition(offset - pivot);
      cube.transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
      cubeList.push_back(cube);
    }
  }
}

// The spring scales the figure's root only: every cube keeps its place in
// the figure, so neighbours keep touching whatever the squash.
void Player::wobbleFigure(float dt) {
  squash.step(dt);
  if (figure) figure.transform().setLocalScale(squash.scale());
}

// --- [SECTION] judging a reached row ----------------------------------------------

void Player::judgeRow() {
  mType = obstacleCreater->onHitObstacle(shownFigure(), roadPosition + 1, Immortal, onTheRoad());
  mTypeIndex = engine::Random::Range(0, static_cast<int>(objectDefs.ConvertableTypes[mType].size()));
  // The old figure stays a little past the row before the new one shows.
  changeTypeDistance = kRedrawDelayDegrees;
  changeType = true;
  Immortal = false;
}

}  // namespace jelly
