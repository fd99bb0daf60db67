/*
 * Resolves object handles to slots in the World's table and carries out what is asked of them
 * there. GameObject and Transform hold only an id, so an operation looks its slot up afresh and no
 * pointer is kept between calls. A slot stores its placement relative to its parent; the
 * world-space setters convert through the parent's matrix or rotation. Creating, copying and
 * destroying are handed to the World, while lookups walk its roots tree by tree.
 */
#include "object.h"

#include <algorithm>

#include "world.h"

namespace engine {

namespace {
World& world() { return World::get(); }

// A dead handle yields one shared scratch slot, wiped on each such call, so reads see default
// values and writes never reach the table or a later caller. The reference is good only until the
// next dead lookup.
World::Slot& need(ObjectId id) {
  // Using a dead handle for anything but the liveness test is a programmer error.
  World::Slot* s = world().slot(id);
  if (!s) {
    static World::Slot dead;
    dead = World::Slot{};
    return dead;
  }
  return *s;
}
}  // namespace

// --- GameObject -------------------------------------------------------------------

bool GameObject::alive() const { return world().slot(id_) != nullptr; }

const std::string& GameObject::name() const { return need(id_).name; }
void GameObject::setName(std::string_view name) {
  if (alive()) need(id_).name = name;
}

void GameObject::SetActive(bool active) {
  // The World takes a bare index here, which has lost the generation. Without the liveness test,
  // an old handle could switch a newer object that reuses the slot.
  if (alive()) world().setActive(id_.index, active);
}
bool GameObject::activeSelf() const { return alive() && need(id_).activeSelf; }
bool GameObject::activeInHierarchy() const { return alive() && world().activeInHierarchy(id_.index); }

Transform GameObject::transform() const { return Transform(id_); }

Component& GameObject::addComponent(std::unique_ptr<Component> c) {
  // Taken before the move empties the pointer. The component stays at its heap address, so the
  // reference holds even when the vector grows.
  Component& ref = *c;
  World& w = world();
  w.at(id_.index).components.push_back(std::move(c));
  w.registerComponent(id_.index, ref);
  w.noteChange(id_.index);
  // While building is set, the component is only stored and registered. Otherwise Awake runs
  // before this returns, so whatever a caller sets on the returned component comes after its
  // Awake.
  if (!w.building) {
    w.awakeComponent(id_.index, ref);
    // Asked after Awake, since that hook may have switched the object on or off.
    if (ref.isBehaviour() && w.activeInHierarchy(id_.index)) w.queueStarts(id_.index);
  }
  return ref;
}

const std::vector<std::unique_ptr<Component>>& GameObject::components() const {
  return need(id_).components;
}

// --- Transform ----------------------------------------------------------------------

Vec3 Transform::position() const { return gameObject().alive() ? world().worldPosition(id_.index) : Vec3(0); }

void Transform::setPosition(Vec3 p) {
  if (!gameObject().alive()) return;
  World& w = world();
  World::Slot& s = w.at(id_.index);
  // Undoes the parent's whole matrix, scale included. Under an unturned, unscaled parent at (10,
  // 0, 0), a world position of (12, 0, 0) is stored as (2, 0, 0).
  s.localPosition = s.parent == World::kNone ? p : Vec3(glm::inverse(w.worldMatrix(s.parent)) * glm::vec4(p, 1));
  w.notePlacement(id_.index);
}

Quat Transform::rotation() const { return gameObject().alive() ? world().worldRotation(id_.index) : Quat(1, 0, 0, 0); }

void Transform::setRotation(Quat q) {
  if (!gameObject().alive()) return;
  World& w = world();
  World::Slot& s = w.at(id_.index);
  // World rotation is parent times local, so the parent's inverse goes on the left: a parent at
  // yaw 30 and a wanted yaw of 90 store yaw 60.
  s.localRotation = s.parent == World::kNone ? q : glm::normalize(glm::inverse(w.worldRotation(s.parent)) * q);
  w.notePlacement(id_.index);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Transform::localPosition() const { return need(id_).localPosition; }
void Transform::setLocalPosition(Vec3 p) {
  need(id_).localPosition = p;
  world().notePlacement(id_.index);
}
Quat Transform::localRotation() const { return need(id_).localRotation; }
void Transform::setLocalRotation(Quat q) {
  need(id_).localRotation = q;
  world().notePlacement(id_.index);
}
Vec3 Transform::localScale() const { return need(id_).localScale; }
void Transform::setLocalScale(Vec3 s) {
  need(id_).localScale = s;
  world().notePlacement(id_.index);
}
// Angles come back wrapped, not as they were set: a root given (-30, 0, 0) reads about (330, 0,
// 0).
Vec3 Transform::eulerAngles() const { return engine::eulerAngles(rotation()); }
void Transform::setEulerAngles(Vec3 degrees) { setRotation(euler(degrees)); }

// position() + delta through setPosition(), with the parent's world matrix
// worked out once instead of twice (falling wall cubes move every frame).
void Transform::Translate(Vec3 delta) {
  if (!gameObject().alive()) return;
  World& w = world();
  World::Slot& s = w.at(id_.index);
  if (s.parent == World::kNone) {
    s.localPosition = s.localPosition + delta;
    return;
  }
  const Mat4 parentWorld = w.worldMatrix(s.parent);
  // The delta is added in world space and the sum taken back, so the parent's turn and scale don't
  // distort the move: under a parent scaled by 2, a delta of 2 changes the local position by 1.
  const Vec3 p = Vec3(parentWorld * glm::vec4(s.localPosition, 1)) + delta;
  s.localPosition = Vec3(glm::inverse(parentWorld) * glm::vec4(p, 1));
  w.notePlacement(id_.index);
}
// Multiplying on the right makes the turn about the object's own axes. Normalizing keeps rounding
// errors from building up over repeated turns.
void Transform::Rotate(Vec3 eulerDegrees) { setLocalRotation(glm::normalize(localRotation() * euler(eulerDegrees))); }

void TranslateEach(std::span<const GameObject> objects, std::span<const Vec3> velocities, float dt) {
  World& w = world();
  const size_t count = std::min(objects.size(), velocities.size());
  // Moving an object changes only its own subtree's placement, never its
  // parent's, so the parent's matrices stay valid along a run of siblings.
  uint32_t cachedParent = World::kNone;
  Mat4 parentWorld(1.0f), parentInverse(1.0f);
  for (size_t i = 0; i < count; ++i) {
    World::Slot* s = w.slot(objects[i].id());
    // A dead object is skipped without shifting the pairing of the later objects and velocities.
    if (!s) continue;
    const Vec3 delta = velocities[i] * dt;
    if (s->parent == World::kNone) {
      s->localPosition = s->localPosition + delta;
      continue;
    }
    // Only the last parent is remembered, so order matters: children of A, A, B, A cost three
    // inverses, grouped as A, A, A, B just two. The starting kNone never matches, because roots
    // were dealt with above.
    if (s->parent != cachedParent) {
      cachedParent = s->parent;
      parentWorld = w.worldMatrix(cachedParent);
      parentInverse = glm::inverse(parentWorld);
    }
    const Vec3 p = Vec3(parentWorld * glm::vec4(s->localPosition, 1)) + delta;
    s->localPosition = Vec3(parentInverse * glm::vec4(p, 1));
    w.notePlacement(objects[i].id().index);
  }
}

Transform Transform::parent() const {
  if (!gameObject().alive()) return {};
  const uint32_t p = need(id_).parent;
  return p == World::kNone ? Transform() : Transform(world().idOf(p));
}

void Transform::SetParent(Transform parent, bool keepWorld) {
  if (!gameObject().alive()) return;
  // An empty or dead parent makes the object a root.
  const uint32_t p = parent.gameObject().alive() ? parent.id_.index : World::kNone;
  // Asking for the current parent changes nothing, whatever keepWorld says.
  if (p == need(id_).parent) return;
  world().setParent(id_.index, p, keepWorld);
}

int Transform::childCount() const { return gameObject().alive() ? static_cast<int>(need(id_).children.size()) : 0; }

Transform Transform::GetChild(int index) const {
  const auto& children = need(id_).children;
  // A dead handle has no children in its scratch slot, so it ends here for any index.
  if (index < 0 || index >= static_cast<int>(children.size())) return {};
  return Transform(world().idOf(children[index]));
}

Mat4 Transform::localToWorld() const { return gameObject().alive() ? world().worldMatrix(id_.index) : Mat4(1.0f); }

// --- creation and lookup ---------------------------------------------------------------

GameObject CreateObject(std::string_view name) { return GameObject(world().create(name, false)); }
GameObject CreateTemplate(std::string_view name) { return GameObject(world().create(name, true)); }

bool isTemplate(GameObject obj) { return obj.alive() && world().underTemplate(obj.id().index); }

GameObject Instantiate(GameObject original) {
  if (!original.alive()) return {};
  return GameObject(world().copyTree(original.id()));
}

GameObject Instantiate(GameObject original, Vec3 position, Quat rotation) {
  if (!original.alive()) return {};
  // Place the copy before its hooks run, as a copy made "at" a placement expects.
  World& w = world();
  const Vec3 oldPos = w.at(original.id().index).localPosition;
  const Quat oldRot = w.at(original.id().index).localRotation;
  // For a root, local and world placement are the same, so the original can lend the requested
  // values to its copy. Under a parent they would be read as relative to it.
  const bool rooted = w.at(original.id().index).parent == World::kNone;
  if (rooted) {
    w.at(original.id().index).localPosition = position;
    w.at(original.id().index).localRotation = rotation;
  }
  GameObject copy(w.copyTree(original.id()));
  // The original was moved only for the length of the copy; without this it would stay at the new
  // placement.
  if (rooted) {
    w.at(original.id().index).localPosition = oldPos;
    w.at(original.id().index).localRotation = oldRot;
  } else {
    copy.transform().setPositionAndRotation(position, rotation);
  }
  return copy;
}

GameObject Instantiate(GameObject original, Vec3 position, Quat rotation, Transform parent) {
  GameObject copy = Instantiate(original, position, rotation);
  // Keeping the world placement makes the position and rotation passed in count as world values,
  // not as offsets from the parent.
  if (copy) copy.transform().SetParent(parent, true);
  return copy;
}

void Destroy(GameObject obj) { world().markDestroy(obj.id()); }

namespace {
GameObject findByName(std::string_view name, bool activeOnly) {
  World& w = world();
  std::vector<uint32_t> tree;
  for (uint32_t root : w.roots()) {
    tree.clear();
    w.collectTree(root, tree);
    for (uint32_t i : tree) {
      if (w.at(i).name != name) continue;
      // An inactive match doesn't end the search: with an inactive "Door" ahead of an active one,
      // Find() returns the second.
      if (activeOnly && !w.activeInHierarchy(i)) continue;
      return GameObject(w.idOf(i));
    }
  }
  return {};
}
}  // namespace

GameObject Find(std::string_view name) { return findByName(name, true); }
GameObject FindIncludingInactive(std::string_view name) { return findByName(name, false); }

std::vector<GameObject> GetRootGameObjects() {
  std::vector<GameObject> out;
  for (uint32_t root : world().roots()) out.emplace_back(world().idOf(root));
  return out;
}

// The result is a list of handles taken now, so a caller may create or destroy objects while
// looping over it; one that has gone by then simply tests empty.
std::vector<GameObject> GetDescendants(GameObject root) {
  std::vector<GameObject> out;
  if (!root.alive()) return out;
  std::vector<uint32_t> tree;
  world().collectTree(root.id().index, tree);
  for (uint32_t i : tree) out.emplace_back(world().idOf(i));
  return out;
}

size_t liveObjectCount() { return world().liveCount(); }
size_t peakObjectCount() { return world().peakCount(); }

}  // namespace engine
