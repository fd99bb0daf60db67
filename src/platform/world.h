// The engine's object table (internal to the engine layer).
#pragma once

#include <string>
#include <vector>

#include "behaviour.h"
#include "object.h"

namespace engine {

class World {
 public:
  static constexpr uint32_t kNone = 0;

  struct Slot {
    uint32_t generation = 0;
    // One byte for the five flags, so the change stamp fits beside them.
    bool used : 1 = false;
    bool activeSelf : 1 = true;
    bool isTemplate : 1 = false;      // a template root
    bool pendingDestroy : 1 = false;
    bool keepOnLoad : 1 = false;      // survives scene loads
    // The gathering (World::gathered) before which this object or anything
    // below it last changed in a way the picture can show, its own placement
    // aside (that counts for its parent): see noteChange. At 60 gatherings a
    // second it wraps after two years.
    uint32_t changed = 0;
    uint32_t parent = kNone;
    std::string name;
    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};
    std::vector<uint32_t> children;
    std::vector<std::unique_ptr<Component>> components;
  };

  static World& get();

  Slot* slot(ObjectId id);
  Slot& at(uint32_t index) { return slots_[index]; }
  ObjectId idOf(uint32_t index) const { return {index, slots_[index].generation}; }

  ObjectId create(std::string_view name, bool asTemplate);
  ObjectId copyTree(ObjectId original);
  void markDestroy(ObjectId id);
  void flushDestroyed();
  // Frees every object except those kept across loads.
  void clearScene();
  void clearAll();

  bool activeInHierarchy(uint32_t index) const;
  bool underTemplate(uint32_t index) const;
  void setActive(uint32_t index, bool active);
  void setParent(uint32_t child, uint32_t parent, bool keepWorld);

  // Stamps `index` and its ancestors as changed since the last gathering:
  // its activity, its components or its children changed, or a child's
  // placement (so a cube group whose stamp is not past the gathering that
  // last found it still is as it was then).
  void noteChange(uint32_t index);
  // The object's own placement changed: its parent's content did.
  void notePlacement(uint32_t index) { noteChange(slots_[index].parent); }
  // Counts the frame's gatherings; returns this one's number.
  uint32_t gathered() { return ++gatherings_; }

  Mat4 localMatrix(uint32_t index) const;
  Mat4 worldMatrix(uint32_t index) const;
  Vec3 worldPosition(uint32_t index) const;
  Quat worldRotation(uint32_t index) const;
  Vec3 worldScale(uint32_t index) const;

  const std::vector<uint32_t>& roots() const { return roots_; }
  void collectTree(uint32_t index, std::vector<uint32_t>& out) const;

  // Lifecycle bookkeeping.
  void registerComponent(uint32_t index, Component& c);
  void awakeComponent(uint32_t index, Component& c);
  void queueStarts(uint32_t index);   // subtree that just became active
  void runStarts();
  void runUpdates();
  void runRoutines();
  void runGUI();
  // Every awoken live behaviour hears it (outside the frame passes).
  void tellApplicationQuit();
  void tellApplicationPause(bool paused);

  bool building = false;              // inside a scene builder: creation hooks wait
  size_t liveCount() const { return live_; }
  size_t peakCount() const { return peak_; }

 private:
  struct BehaviourEntry {
    ObjectId object;
    Behaviour* behaviour;
  };
  // Whether an entry's behaviour still exists. Behaviours die only with their
  // object's slot (freeTree), which marks the list dirty until the next flush
  // prunes it: while the list is clean every entry is live, and the per-frame
  // passes skip the look-up in the object table.
  template <class Visit>
  void forEachLiveBehaviour(Visit&& visit);
  bool stillLive(const BehaviourEntry& e) { return !behavioursDirty_ || slot(e.object) != nullptr; }
  void freeTree(uint32_t index);
  void tellDestroyed(uint32_t index);
  void detach(uint32_t index);
  void enableSubtree(uint32_t index);

  std::vector<Slot> slots_{1};        // slot 0 is never used
  std::vector<uint32_t> freeList_;
  std::vector<uint32_t> roots_;       // live scene roots in scene order
  std::vector<uint32_t> pendingDestroy_;
  std::vector<BehaviourEntry> behaviours_;
  std::vector<BehaviourEntry> pendingStart_;
  bool behavioursDirty_ = false;
  bool quiet_ = false;                // clearing without the OnDestroy hooks
  size_t live_ = 0, peak_ = 0;
  uint32_t gatherings_ = 0;
};

}  // namespace engine
