/*
 * Moves a keyboard or pad focus over the buttons on screen and presses the focused one. Each frame
 * dispatchFocusInput gathers the usable buttons afresh, keeps the focused one if it is still among
 * them or else picks a starting point, then applies the move, confirm and cancel keys in that
 * order. The single FocusState outlives the frame, while the candidate list and the pointers into
 * it last for one dispatch only.
 */
#include "platform/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace engine {

namespace {

struct FocusState {
  bool enabled = false;
  bool ringShown = false;
  GameObject focused;
};

FocusState& state() {
  static FocusState s;
  return s;
}

struct Candidate {
  GameObject object;
  Button* button;
  Rect rect;
};

// Requires a non-empty onClick, which lets the dispatch call it unchecked. The button is written
// even when the result is false, and may then be null.
bool usable(GameObject o, Button*& button) {
  button = o.GetComponent<Button>();
  return button && button->enabled && button->interactable && button->onClick && o.activeInHierarchy();
}

void collect(GameObject o, std::vector<Candidate>& out) {
  if (!o.activeSelf()) return;
  Button* button = nullptr;
  if (usable(o, button))
    if (auto* rect = o.GetComponent<RectTransform>()) out.push_back({o, button, rect->screenRect()});
  for (int i = 0; i < o.transform().childCount(); ++i) collect(o.transform().GetChild(i).gameObject(), out);
}

// The topmost active modal panel, in draw order, or none.
GameObject topModal() {
  GameObject top;
  std::vector<GameObject> stack = GetRootGameObjects();
  // Reversed so that the first root is popped first; children are pushed last to first for the
  // same reason. Parents thus come before children, in sibling order, and the last modal met wins,
  // so one nested in another takes over.
  std::reverse(stack.begin(), stack.end());
  while (!stack.empty()) {
    GameObject o = stack.back();
    stack.pop_back();
    if (!o.activeSelf()) continue;
    if (o.GetComponent<Modal>()) top = o;
    for (int i = o.transform().childCount() - 1; i >= 0; --i) stack.push_back(o.transform().GetChild(i).gameObject());
  }
  return top;
}

// The controls the focus may stand on now, in draw order.
std::vector<Candidate> candidates() {
  std::vector<Candidate> found;
  if (GameObject modal = topModal()) {
    collect(modal, found);
  } else {
    for (GameObject root : GetRootGameObjects()) collect(root, found);
  }
  return found;
}

Vec2 centreOf(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

const Candidate* find(const std::vector<Candidate>& all, GameObject o) {
  for (const Candidate& c : all)
    if (c.object == o) return &c;
  return nullptr;
}

// Where the focus stands when it has nowhere yet: the screen's chosen
// control, else its cancelling one (the safe answer), else the first.
const Candidate* startingPoint(const std::vector<Candidate>& all) {
  for (const Candidate& c : all)
    if (c.button->defaultFocus) return &c;
  for (const Candidate& c : all)
    if (c.button->cancel) return &c;
  return all.empty() ? nullptr : &all.front();
}

// The nearest control whose centre lies `direction` of `from`'s, straight
// lines weighing less than sideways offsets.
const Candidate* neighbour(const std::vector<Candidate>& all, const Candidate& from, Vec2 direction) {
  const Vec2 origin = centreOf(from.rect);
  const Candidate* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Candidate& c : all) {
    if (c.object == from.object) continue;
    const Vec2 d = centreOf(c.rect) - origin;
    const float along = d.x * direction.x + d.y * direction.y;
    // Rejects what lies behind or level with the origin. Moving right, {1, 0}, a control at offset
    // (100, 0) scores 100, while one at (60, 30) has along 60 and across 30 and scores 120, so the
    // farther but straight one wins. On a tie the earlier in draw order stays.
    if (along <= 1) continue;
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = &c;
    }
  }
  return best;
}

bool takeKey(std::string_view a, std::string_view b) {
  const bool down = Input::GetKeyDown(a) || Input::GetKeyDown(b);
  // Both keys are consumed even if only one went down, so pressing them together counts as one
  // press.
  Input::consumeKeyDown(a);
  Input::consumeKeyDown(b);
  return down;
}

struct Move {
  std::string_view key, padKey;
  Vec2 direction;
};
constexpr Move kMoves[] = {
    {"left", "pad_left", {-1, 0}}, {"right", "pad_right", {1, 0}}, {"up", "pad_up", {0, 1}}, {"down", "pad_down", {0, -1}}};

}  // namespace

void Focus::setEnabled(bool enabled) { state().enabled = enabled; }
bool Focus::enabled() { return state().enabled; }
GameObject Focus::focused() { return state().focused; }
bool Focus::ringShown() { return state().ringShown && state().enabled && state().focused; }

std::optional<Rect> Focus::ringRect() {
  if (!ringShown() || !state().focused.activeInHierarchy()) return std::nullopt;
  auto* rect = state().focused.GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  return rect->screenRect();
}

// This also turns the focus off: setEnabled(true) is needed again after a reset.
void Focus::reset() { state() = FocusState{}; }

void dispatchFocusInput() {
  FocusState& s = state();
  for (const Touch& t : Input::rawTouches())
    if (t.phase == TouchPhase::Began) s.ringShown = false;
  if (!s.enabled) return;

  const std::vector<Candidate> all = candidates();
  const Candidate* current = find(all, s.focused);
  if (!current) current = startingPoint(all);
  s.focused = current ? current->object : GameObject();
  if (!current) return;

  for (const Move& m : kMoves) {
    // Each move starts from where the previous one landed: with the ring hidden, left and up in
    // one frame first show the ring, then step up.
    if (!takeKey(m.key, m.padKey)) continue;
    // The first move only shows where the focus stands.
    if (s.ringShown)
      if (const Candidate* next = neighbour(all, *current, m.direction)) current = next;
    s.focused = current->object;
    s.ringShown = true;
  }
  if (takeKey("enter", "pad_south")) {
    s.ringShown = true;
    current->button->onClick();
    return;  // the press may have changed the screen
  }
  // Esc is the game's own (a pause) unless a question offers a No.
  const auto cancelling = std::find_if(all.begin(), all.end(), [](const Candidate& c) { return c.button->cancel; });
  // The search result is tested first: without a cancelling button the keys are not consumed here
  // and stay for the game.
  if (cancelling != all.end() && takeKey("escape", "pad_east")) cancelling->button->onClick();
}

}  // namespace engine
