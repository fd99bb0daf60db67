/*
 * Rebuilds world-space boxes from the registered objects on every run and tests each trigger
 * against the other boxes. Overlapping pairs missing from the previous run's set raise
 * OnTriggerEnter. Both the registry and that set persist between runs until resetTriggerContacts
 * empties them.
 */
#include "collider.h"

#include <set>
#include <utility>
#include <vector>

#include "world.h"

namespace engine {

namespace {
struct Box {
  GameObject object;
  Vec3 min, max;
  bool trigger;
};

std::set<std::pair<uint64_t, uint64_t>>& touching() {
  static std::set<std::pair<uint64_t, uint64_t>> pairs;
  return pairs;
}

// The generation is part of the key, so a handle reusing an index does not match an old pair.
uint64_t key(GameObject o) { return (static_cast<uint64_t>(o.id().index) << 32) | o.id().generation; }

// Objects carrying a box; pruned of dead handles as contacts are run.
std::vector<GameObject>& registry() {
  static std::vector<GameObject> owners;
  return owners;
}

void collect(std::vector<Box>& boxes) {
  std::erase_if(registry(), [](GameObject o) { return !o.alive(); });
  for (GameObject o : registry()) {
    if (!o.activeInHierarchy()) continue;
    auto* c = o.GetComponent<BoxCollider>();
    if (!c || !c->enabled) continue;
    const Vec3 scale = World::get().worldScale(o.id().index);
    const Vec3 centre = Vec3(o.transform().localToWorld() * glm::vec4(c->center, 1));
    // glm::abs keeps min below max under a negative scale: size 2 at scale -3 gives a half of 3.
    const Vec3 half = glm::abs(c->size * scale) * 0.5f;
    boxes.push_back({o, centre - half, centre + half, c->isTrigger});
  }
}

bool overlap(const Box& a, const Box& b) {
  return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
         a.min.z <= b.max.z && a.max.z >= b.min.z;
}
}  // namespace

void runTriggerContacts() {
  std::vector<Box> boxes;
  collect(boxes);
  std::set<std::pair<uint64_t, uint64_t>> now;
  for (const Box& trigger : boxes) {
    if (!trigger.trigger) continue;
    for (const Box& other : boxes) {
      if (other.object == trigger.object || !overlap(trigger, other)) continue;
      // The pair is ordered, trigger first, so two overlapping triggers make two pairs and each
      // gets its own call.
      const auto pair = std::make_pair(key(trigger.object), key(other.object));
      now.insert(pair);
      if (touching().count(pair)) continue;
      for (const auto& c : trigger.object.components())
        if (c->isBehaviour() && c->enabled) static_cast<Behaviour*>(c.get())->OnTriggerEnter(other.object);
    }
  }
  touching() = std::move(now);
}

void BoxCollider::Awake() { registry().push_back(gameObject()); }

void resetTriggerContacts() {
  touching().clear();
  registry().clear();
}

}  // namespace engine
