// Scene objects, transforms and components.
//
// Objects live in the engine's object table and are owned by their scene;
// code refers to them by handle (slot index + generation). A handle to a
// destroyed object is empty, which is the liveness test: `if (obj)`.
//
// Component lifecycle, in the order the engine runs it each frame:
//   creation (Awake)  when the component is added, or when a scene is built
//                     (all of the scene's components, in scene order), or when
//                     a template copy is made (at once, in tree order);
//   Start             once, at the start of the first frame in which the
//                     object is active in the hierarchy (scene order);
//   Update            every frame while active and enabled;
//   routines          resumed after the Update pass;
//   OnGUI             the interface pass;
//   destroy           at the end of the frame (OnDestroy, then the object
//                     goes); a scene switch after that (OnDestroy for every
//                     object of the old scene).
// Outside the frames: OnApplicationPause when the program goes to the
// background or comes back, OnApplicationQuit before it ends. An engine
// reset (start-up, tests) drops every object without running any of these.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "maths.h"

namespace engine {

class Component;
class Transform;

struct ObjectId {
  uint32_t index = 0;  // slot 0 is never used, so a zero id means none
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

// A handle to a scene object. Cheap to copy; empty when the object is gone.
class GameObject {
 public:
  GameObject() = default;
  explicit GameObject(ObjectId id) : id_(id) {}

  bool alive() const;
  explicit operator bool() const { return alive(); }
  bool operator==(const GameObject& o) const { return id_ == o.id_; }
  ObjectId id() const { return id_; }

  const std::string& name() const;
  void setName(std::string_view name);

  void SetActive(bool active);
  bool activeSelf() const;
  bool activeInHierarchy() const;

  Transform transform() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren() const;
  template <class T, class... Args> T& AddComponent(Args&&... args);

  // Adds an already made component (used by AddComponent).
  Component& addComponent(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& components() const;

 private:
  ObjectId id_;
};

// The placement of an object; the same handle as its GameObject.
class Transform {
 public:
  Transform() = default;
  explicit Transform(ObjectId id) : id_(id) {}
  explicit operator bool() const { return GameObject(id_).alive(); }
  bool operator==(const Transform& o) const { return id_ == o.id_; }
  GameObject gameObject() const { return GameObject(id_); }

  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  void setPositionAndRotation(Vec3 p, Quat q);
  Vec3 localPosition() const;
  void setLocalPosition(Vec3 p);
  Quat localRotation() const;
  void setLocalRotation(Quat q);
  Vec3 localScale() const;
  void setLocalScale(Vec3 s);
  Vec3 eulerAngles() const;            // world rotation as Euler degrees
  void setEulerAngles(Vec3 degrees);   // world rotation from Euler degrees

  // Moves by `delta` in world space.
  void Translate(Vec3 delta);
  // Turns by Euler degrees about the object's own axes.
  void Rotate(Vec3 eulerDegrees);

  Transform parent() const;
  // Re-parents; with keepWorld the object keeps its world placement.
  void SetParent(Transform parent, bool keepWorld = true);
  int childCount() const;
  Transform GetChild(int index) const;
  Mat4 localToWorld() const;

 private:
  ObjectId id_;
};

// Base of every component. Copying a template copies its components with
// their copy constructors (see ComponentOf).
// What the frame's gatherer does with a component (platform/render_frame.cpp
// walks the live objects each frame: one virtual call per component tells it,
// where a chain of casts cost a fifth of the walk).
enum class DrawRole : uint8_t {
  None, Renderer, Camera, Particles, WorldText, Rect, Group, Panel, Picture, Text, Animation,
};

class Component {
 public:
  Component() = default;
  Component(const Component&) : owner_() {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject gameObject() const { return owner_; }
  Transform transform() const { return owner_.transform(); }
  template <class T> T* GetComponent() const { return owner_.GetComponent<T>(); }

  bool enabled = true;

  virtual std::unique_ptr<Component> cloneComponent() const = 0;
  // True for components with lifecycle hooks (Behaviour).
  virtual bool isBehaviour() const { return false; }
  virtual DrawRole drawRole() const { return DrawRole::None; }

 private:
  friend class GameObject;
  friend class World;
  GameObject owner_;
};

// Implements cloning through the derived class's copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  std::unique_ptr<Component> cloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// A handle to a component on a scene object: empty once the object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component) : object_(component ? component->gameObject() : GameObject()) {}  // NOLINT
  // The T on `object`: T may be an interface that one of its components implements.
  explicit Ref(GameObject object) : object_(object) {}
  T* get() const { return object_ ? object_.GetComponent<T>() : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return object_ == o.object_; }
  GameObject gameObject() const { return object_; }

 private:
  GameObject object_;
};

// --- Object lookup and creation (the active scene) ---------------------------

// Creates an empty, active root object in the active scene.
GameObject CreateObject(std::string_view name);
// Creates a template root: kept outside the live scene (never found, updated
// or drawn), owned by the active scene and destroyed with it.
GameObject CreateTemplate(std::string_view name);
bool isTemplate(GameObject obj);
// Deep copy of `original` (tree and components). The copy is a live root
// named "<name>(Clone)"; each new component's creation hook runs at once.
GameObject Instantiate(GameObject original);
GameObject Instantiate(GameObject original, Vec3 position, Quat rotation);
GameObject Instantiate(GameObject original, Vec3 position, Quat rotation, Transform parent);
// Destroys the object and its children at the end of the frame.
void Destroy(GameObject obj);
// Moves objects[i] by velocities[i] * dt in world space (as Translate), for
// every i both lists cover. Siblings in a row share one inverse of their
// parent's world matrix, so a wall's falling cubes cost one inverse a frame.
void TranslateEach(std::span<const GameObject> objects, std::span<const Vec3> velocities, float dt);

// First object of that name that is active in the hierarchy, or empty.
GameObject Find(std::string_view name);
// First object of that name, active or not (templates excluded), or empty.
GameObject FindIncludingInactive(std::string_view name);
// The active scene's root objects, in scene order.
std::vector<GameObject> GetRootGameObjects();
// Every object under `root` (root first, depth first), active or not.
std::vector<GameObject> GetDescendants(GameObject root);
// First active component of type T in the active scene, or null.
template <class T> T* FindObjectOfType();

// Number of live scene objects (templates included), and the peak so far.
size_t liveObjectCount();
size_t peakObjectCount();

// --- template implementations -------------------------------------------------

template <class T>
T* GameObject::GetComponent() const {
  if (!alive()) return nullptr;
  for (const auto& c : components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
  for (GameObject o : GetDescendants(*this))
    if (auto* t = o.GetComponent<T>()) return t;
  return nullptr;
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* FindObjectOfType() {
  for (GameObject root : GetRootGameObjects())
    for (GameObject o : GetDescendants(root))
      if (o.activeInHierarchy())
        if (auto* t = o.GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace engine
