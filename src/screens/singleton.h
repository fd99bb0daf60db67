// A generic single-instance base for components:
//
//   class Jukebox : public Singleton<Jukebox> { ... };
//   Jukebox::instance()->...
//
// `instance()` finds the live component or makes one on a new object named
// after the type; a second component created while one lives removes its own
// object. With `dontDestroy` the instance becomes a root that survives scene
// loads. No component of the game derives from it yet.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#if defined(__GNUG__) || defined(__clang__)
#include <cxxabi.h>
#endif

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/world.h"

namespace jelly {

namespace singleton_detail {

// "jelly::Jukebox" → "Jukebox": the type's name without its namespaces.
template <class T>
std::string simpleTypeName() {
  std::string name = typeid(T).name();
#if defined(__GNUG__) || defined(__clang__)
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), std::free);
  if (status == 0 && readable) name = readable.get();
#endif
  const size_t template_args = name.find('<');
  const size_t last_scope = name.rfind("::", template_args);
  return last_scope == std::string::npos ? name : name.substr(last_scope + 2);
}

// Keeps an object (a root) alive through scene loads.
inline void keepThroughSceneLoads(engine::GameObject obj) {
  if (auto* slot = engine::World::get().slot(obj.id())) slot->keepOnLoad = true;
}

}  // namespace singleton_detail

template <class T>
class Singleton : public engine::BehaviourOf<T> {
 public:
  // Detach from the parent and survive scene loads.
  bool dontDestroy = false;

  // The live instance: found among the active components of the scene, or
  // made on a new object named after T.
  static T* instance() {
    if (!n_instance) n_instance = engine::FindObjectOfType<T>();
    if (!n_instance) {
      engine::GameObject holder = engine::CreateObject(singleton_detail::simpleTypeName<T>());
      n_instance = &holder.AddComponent<T>();
    }
    return n_instance.get();
  }

  void Awake() override {
    T* self = static_cast<T*>(this);
    if (n_instance) {
      // A read of instance() that found this very component first keeps it:
      // only another live component makes this one redundant.
      if (n_instance.get() != self) engine::Destroy(this->gameObject());
      return;
    }
    n_instance = self;
    if (dontDestroy) {
      this->transform().SetParent(engine::Transform(), true);
      singleton_detail::keepThroughSceneLoads(this->gameObject());
    }
  }

 protected:
  // One per type T; empty again once its object is destroyed.
  static inline engine::Ref<T> n_instance;
};

}  // namespace jelly
