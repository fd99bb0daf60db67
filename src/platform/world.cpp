#include "world.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

World& World::get() {
  static World world;
  return world;
}

World::Slot* World::slot(ObjectId id) {
  if (id.index == kNone || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return (s.used && s.generation == id.generation) ? &s : nullptr;
}

ObjectId World::create(std::string_view name, bool asTemplate) {
  uint32_t index;
  if (!freeList_.empty()) {
    index = freeList_.back();
    freeList_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  const uint32_t generation = s.generation + 1;
  s = Slot{};
  s.generation = generation;
  s.used = true;
  s.name = name;
  s.isTemplate = asTemplate;
  if (!asTemplate) roots_.push_back(index);
  peak_ = std::max(peak_, ++live_);
  return {index, generation};
}

// --- hierarchy ------------------------------------------------------------------

bool World::underTemplate(uint32_t index) const {
  for (uint32_t i = index; i != kNone; i = slots_[i].parent)
    if (slots_[i].isTemplate) return true;
  return false;
}

bool World::activeInHierarchy(uint32_t index) const {
  for (uint32_t i = index; i != kNone; i = slots_[i].parent) {
    const Slot& s = slots_[i];
    if (!s.activeSelf || s.isTemplate) return false;
  }
  return true;
}

void World::noteChange(uint32_t index) {
  const uint32_t next = gatherings_ + 1;
  for (uint32_t i = index; i != kNone; i = slots_[i].parent) slots_[i].changed = next;
}

void World::detach(uint32_t index) {
  Slot& s = slots_[index];
  noteChange(s.parent);
  if (s.parent != kNone) {
    auto& siblings = slots_[s.parent].children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), index));
    s.parent = kNone;
  } else if (!s.isTemplate) {
    // Searched from the back: the root detached is most often one just made
    // (a new object parented at once), and each root is listed once.
    auto it = std::find(roots_.rbegin(), roots_.rend(), index);
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
  }
}

void World::setParent(uint32_t child, uint32_t parent, bool keepWorld) {
  const bool wasActive = activeInHierarchy(child);
  const Vec3 pos = worldPosition(child);
  const Quat rot = worldRotation(child);
  const Vec3 scale = worldScale(child);
  detach(child);
  Slot& s = slots_[child];
  s.parent = parent;
  if (parent == kNone) {
    s.isTemplate = false;
    roots_.push_back(child);
  } else {
    slots_[parent].children.push_back(child);
  }
  noteChange(child);
  if (keepWorld) {
    const Quat parentRot = parent == kNone ? Quat(1, 0, 0, 0) : worldRotation(parent);
    const Vec3 parentScale = parent == kNone ? Vec3(1) : worldScale(parent);
    const Mat4 parentInv = parent == kNone ? Mat4(1.0f) : glm::inverse(worldMatrix(parent));
    s.localPosition = Vec3(parentInv * glm::vec4(pos, 1));
    s.localRotation = glm::normalize(glm::inverse(parentRot) * rot);
    s.localScale = scale / parentScale;
  }
  if (!wasActive && activeInHierarchy(child)) enableSubtree(child);
}

void World::collectTree(uint32_t index, std::vector<uint32_t>& out) const {
  out.push_back(index);
  for (uint32_t c : slots_[index].children) collectTree(c, out);
}

// --- placement ----------------------------------------------------------------------

// Translation * rotation * scale, written out: the rotation's columns scaled,
// the position as the last column (what the three matrices multiply to,
// without the products by 0 and 1; the gatherer asks this of every live
// object every frame).
Mat4 World::localMatrix(uint32_t index) const {
  const Slot& s = slots_[index];
  const glm::mat3 r = glm::mat3_cast(s.localRotation);
  return Mat4(Vec4(r[0] * s.localScale.x, 0), Vec4(r[1] * s.localScale.y, 0), Vec4(r[2] * s.localScale.z, 0),
              Vec4(s.localPosition, 1));
}

Mat4 World::worldMatrix(uint32_t index) const {
  const Slot& s = slots_[index];
  return s.parent == kNone ? localMatrix(index) : worldMatrix(s.parent) * localMatrix(index);
}

Vec3 World::worldPosition(uint32_t index) const {
  const Slot& s = slots_[index];
  if (s.parent == kNone) return s.localPosition;
  return Vec3(worldMatrix(s.parent) * glm::vec4(s.localPosition, 1));
}

Quat World::worldRotation(uint32_t index) const {
  const Slot& s = slots_[index];
  if (s.parent == kNone) return s.localRotation;
  return glm::normalize(worldRotation(s.parent) * s.localRotation);
}

Vec3 World::worldScale(uint32_t index) const {
  const Slot& s = slots_[index];
  if (s.parent == kNone) return s.localScale;
  return worldScale(s.parent) * s.localScale;
}

// --- copies ------------------------------------------------------------------------

ObjectId World::copyTree(ObjectId original) {
  // Copy breadth of the tree first (indices stay valid as slots_ grows).
  std::vector<uint32_t> sources;
  collectTree(original.index, sources);
  std::vector<uint32_t> copies(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::string name = slots_[sources[i]].name;  // create() may move the slots
    const ObjectId id = create(name, false);
    copies[i] = id.index;
    // A fresh slot is a root; children are re-linked below.
    if (i > 0) roots_.pop_back();
  }
  for (size_t i = 0; i < sources.size(); ++i) {
    const Slot& src = slots_[sources[i]];
    Slot& dst = slots_[copies[i]];
    dst.activeSelf = src.activeSelf;
    dst.localPosition = src.localPosition;
    dst.localRotation = src.localRotation;
    dst.localScale = src.localScale;
    if (i > 0) {
      const auto parentPos = std::find(sources.begin(), sources.end(), src.parent) - sources.begin();
      dst.parent = copies[parentPos];
    }
    for (uint32_t c : src.children)
      dst.children.push_back(copies[std::find(sources.begin(), sources.end(), c) - sources.begin()]);
  }
  // The root's world placement equals the original's.
  Slot& root = slots_[copies[0]];
  if (slots_[sources[0]].parent != kNone) {
    root.localPosition = worldPosition(sources[0]);
    root.localRotation = worldRotation(sources[0]);
    root.localScale = worldScale(sources[0]);
  }
  root.name = slots_[sources[0]].name + "(Clone)";
  for (size_t i = 0; i < sources.size(); ++i)
    for (const auto& c : slots_[sources[i]].components) {
      std::unique_ptr<Component> copy = c->cloneComponent();
      Component& ref = *copy;
      slots_[copies[i]].components.push_back(std::move(copy));
      registerComponent(copies[i], ref);
    }
  // A copy is new to the gatherer, whatever its copied components remember.
  for (uint32_t index : copies) slots_[index].changed = gatherings_ + 1;
  // Creation hooks run at once, in tree order, after the whole tree exists.
  for (uint32_t index : copies)
    for (size_t k = 0; k < slots_[index].components.size(); ++k)
      awakeComponent(index, *slots_[index].components[k]);
  if (activeInHierarchy(copies[0])) enableSubtree(copies[0]);
  return idOf(copies[0]);
}

// --- lifecycle -------------------------------------------------------------------------

void World::registerComponent(uint32_t index, Component& c) {
  c.owner_ = GameObject(idOf(index));
  if (c.isBehaviour()) behaviours_.push_back({idOf(index), static_cast<Behaviour*>(&c)});
}

void World::awakeComponent(uint32_t index, Component& c) {
  if (!c.isBehaviour() || underTemplate(index)) return;
  auto& b = static_cast<Behaviour&>(c);
  if (b.awoken_) return;
  b.awoken_ = true;
  b.Awake();
}

void World::enableSubtree(uint32_t index) {
  std::vector<uint32_t> tree;
  collectTree(index, tree);
  for (uint32_t i : tree) {
    if (!activeInHierarchy(i)) continue;
    const ObjectId id = idOf(i);
    for (size_t k = 0; k < slots_[i].components.size(); ++k) {
      Component& c = *slots_[i].components[k];
      if (!c.isBehaviour()) continue;
      auto& b = static_cast<Behaviour&>(c);
      if (!b.awoken_) continue;
      b.OnEnable();
      if (!b.started_) pendingStart_.push_back({id, &b});
      if (!slot(id)) return;  // OnEnable destroyed nothing here; destroy is deferred
    }
  }
}

void World::queueStarts(uint32_t index) { enableSubtree(index); }

void World::setActive(uint32_t index, bool active) {
  Slot& s = slots_[index];
  if (s.activeSelf == active) return;
  const bool before = activeInHierarchy(index);
  s.activeSelf = active;
  noteChange(index);
  if (!before && activeInHierarchy(index)) enableSubtree(index);
}

void World::runStarts() {
  // Start may make new objects that start in this same pass.
  while (!pendingStart_.empty()) {
    std::vector<BehaviourEntry> batch;
    batch.swap(pendingStart_);
    for (const auto& e : batch) {
      if (!slot(e.object) || e.behaviour->started_) continue;
      if (!activeInHierarchy(e.object.index)) continue;  // queued again when activated
      e.behaviour->started_ = true;
      e.behaviour->Start();
    }
  }
}

// Behaviours added during a pass wait for the next frame. A scene loaded at
// once from inside a pass (loadNow) empties the list under the walk, so the
// bound is checked at every step, not only taken at the start.
template <class Visit>
void World::forEachLiveBehaviour(Visit&& visit) {
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count && i < behaviours_.size(); ++i) {
    const BehaviourEntry e = behaviours_[i];
    if (stillLive(e)) visit(*e.behaviour, e.object.index);
  }
}

void World::runUpdates() {
  forEachLiveBehaviour([this](Behaviour& b, uint32_t index) {
    if (b.started_ && b.enabled && activeInHierarchy(index)) b.Update();
  });
}

void World::runRoutines() {
  forEachLiveBehaviour([](Behaviour& b, uint32_t) {
    if (b.hasRoutines()) b.stepRoutines();
  });
}

void World::tellApplicationQuit() {
  forEachLiveBehaviour([](Behaviour& b, uint32_t) {
    if (b.awoken_) b.OnApplicationQuit();
  });
}

void World::tellApplicationPause(bool paused) {
  forEachLiveBehaviour([paused](Behaviour& b, uint32_t) {
    if (b.awoken_) b.OnApplicationPause(paused);
  });
}

void World::runGUI() {
  forEachLiveBehaviour([this](Behaviour& b, uint32_t index) {
    if (b.started_ && b.enabled && activeInHierarchy(index)) b.OnGUI();
  });
}

// --- destruction -----------------------------------------------------------------------

void World::markDestroy(ObjectId id) {
  Slot* s = slot(id);
  if (!s || s->pendingDestroy) return;
  s->pendingDestroy = true;
  pendingDestroy_.push_back(id.index);
}

void World::freeTree(uint32_t index) {
  if (!slots_[index].used) return;
  if (!quiet_) tellDestroyed(index);
  Slot& s = slots_[index];
  std::vector<uint32_t> children;
  children.swap(s.children);
  for (uint32_t c : children) {
    slots_[c].parent = kNone;
    freeTree(c);
  }
  // Components go first, so their destructors still see a live object table.
  std::vector<std::unique_ptr<Component>> components;
  components.swap(slots_[index].components);
  components.clear();
  Slot& after = slots_[index];
  after.used = false;
  after.name.clear();
  after.name.shrink_to_fit();
  freeList_.push_back(index);
  --live_;
  behavioursDirty_ = true;
}

void World::tellDestroyed(uint32_t index) {
  // By index: a hook may add components elsewhere and move the slot vector.
  for (size_t k = 0; k < slots_[index].components.size(); ++k) {
    Component& c = *slots_[index].components[k];
    if (!c.isBehaviour()) continue;
    auto& b = static_cast<Behaviour&>(c);
    if (b.awoken_) b.OnDestroy();
  }
}

void World::flushDestroyed() {
  while (!pendingDestroy_.empty()) {
    std::vector<uint32_t> batch;
    batch.swap(pendingDestroy_);
    // The batch's roots leave the root list in one pass (detaching them one
    // by one costs a search of the list each); order of the rest is kept.
    // A root goes if it is in the batch and still marked (a slot's new life
    // starts unmarked).
    std::vector<uint32_t> doomed(batch);
    std::sort(doomed.begin(), doomed.end());
    std::erase_if(roots_, [&](uint32_t i) {
      return slots_[i].pendingDestroy && std::binary_search(doomed.begin(), doomed.end(), i);
    });
    for (uint32_t index : batch) {
      if (!slots_[index].used) continue;
      if (slots_[index].parent != kNone) detach(index);
      freeTree(index);
    }
  }
  if (behavioursDirty_) {
    std::erase_if(behaviours_, [this](const BehaviourEntry& e) { return !slot(e.object); });
    std::erase_if(pendingStart_, [this](const BehaviourEntry& e) { return !slot(e.object); });
    behavioursDirty_ = false;
  }
}

void World::clearScene() {
  std::vector<uint32_t> doomed;
  for (uint32_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].used && slots_[i].parent == kNone && !slots_[i].keepOnLoad) doomed.push_back(i);
  for (uint32_t index : doomed) {
    if (!slots_[index].used) continue;
    detach(index);
    freeTree(index);
  }
  pendingDestroy_.clear();
  flushDestroyed();
}

void World::clearAll() {
  for (auto& s : slots_) s.keepOnLoad = false;
  // A reset is no scene's end: the game's OnDestroy hooks do not run.
  quiet_ = true;
  clearScene();
  quiet_ = false;
  // Slots and their generations stay, so handles from before stay empty.
  roots_.clear();
  behaviours_.clear();
  pendingStart_.clear();
  live_ = peak_ = 0;
}

}  // namespace engine
