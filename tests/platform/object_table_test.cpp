// The object table's bulk paths: destroying many roots in one frame, and
// moving many objects at once, must give what the one-by-one paths give.
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/object.h"

using namespace engine;

namespace {

class ObjectTableTest : public enginetest::EngineTest {};

std::vector<std::string> rootNames() {
  std::vector<std::string> names;
  for (GameObject root : GetRootGameObjects()) names.push_back(root.name());
  return names;
}

TEST_F(ObjectTableTest, DestroyingRootsKeepsTheOthersInSceneOrder) {
  struct Case {
    const char* what;
    std::vector<int> destroyed;        // indices of roots a..f
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"none", {}, {"a", "b", "c", "d", "e", "f"}},
      {"first and last", {0, 5}, {"b", "c", "d", "e"}},
      {"every other, out of order", {4, 0, 2}, {"b", "d", "f"}},
      {"one twice", {3, 3}, {"a", "b", "c", "e", "f"}},
      {"all", {5, 4, 3, 2, 1, 0}, {}},
  };
  for (const Case& c : cases) {
    std::vector<GameObject> roots;
    loadScene([&] {
      for (const char* name : {"a", "b", "c", "d", "e", "f"}) roots.push_back(CreateObject(name));
    });
    // A child made a root and destroyed with the others, and a child of a
    // kept root destroyed alone: neither disturbs the kept roots' order.
    GameObject loose = CreateObject("loose");
    loose.transform().SetParent(roots[1].transform());
    loose.transform().SetParent(Transform());
    GameObject inner = CreateObject("inner");
    inner.transform().SetParent(roots[2].transform());
    Destroy(loose);
    Destroy(inner);
    for (int i : c.destroyed) Destroy(roots[i]);
    frames(1);
    EXPECT_EQ(rootNames(), c.left) << c.what;
    EXPECT_FALSE(loose) << c.what;
    EXPECT_FALSE(inner) << c.what;
    // A root made after the flush, maybe in a freed slot, is listed last.
    CreateObject("new");
    EXPECT_EQ(rootNames().back(), "new") << c.what;
  }
}

// Two identical trees: a moved, turned, scaled holder with three cubes, a
// second holder with one, and a free root.
struct Tree {
  std::vector<GameObject> moved;
  GameObject holder;
};

Tree makeTree() {
  Tree t;
  GameObject outer = CreateObject("outer");
  outer.transform().setPositionAndRotation({1, 2, 3}, euler({10, 30, -5}));
  outer.transform().setLocalScale({0.5f, 2, 1});
  t.holder = CreateObject("holder");
  t.holder.transform().SetParent(outer.transform(), false);
  t.holder.transform().setLocalPosition({0.3f, -1, 4});
  t.holder.transform().setLocalRotation(euler({0, -70, 15}));
  t.holder.transform().setLocalScale({0.1f, 0.1f, 0.1f});
  GameObject other = CreateObject("other");
  other.transform().setLocalRotation(yaw(45));
  for (int i = 0; i < 3; ++i) {
    GameObject cube = CreateObject("cube");
    cube.transform().SetParent(t.holder.transform(), false);
    cube.transform().setLocalPosition({float(i), float(-i), 0.5f * i});
    t.moved.push_back(cube);
  }
  GameObject lone = CreateObject("lone");
  lone.transform().SetParent(other.transform(), false);
  t.moved.push_back(lone);
  t.moved.push_back(CreateObject("root"));
  return t;
}

TEST_F(ObjectTableTest, TranslateEachMovesAsTranslateDoesOneByOne) {
  loadScene([] {});
  const Tree one = makeTree();
  const Tree two = makeTree();
  std::vector<GameObject> gone = two.moved;
  gone.insert(gone.begin() + 1, CreateObject("gone"));  // a dead handle among them
  std::vector<GameObject> goneOne = one.moved;
  goneOne.insert(goneOne.begin() + 1, gone[1]);
  Destroy(gone[1]);
  frames(1);
  // One velocity more than objects: the extra one is ignored.
  const std::vector<Vec3> velocities = {{1, 0, 0}, {5, 5, 5}, {0, -2, 1}, {0.5f, 0.25f, -3},
                                        {-1, 1, 1}, {2, 0, 0}, {9, 9, 9}};
  const float dt = 1.0f / 60;
  for (int frame = 0; frame < 3; ++frame) {
    for (size_t i = 0; i < goneOne.size(); ++i) goneOne[i].transform().Translate(velocities[i] * dt);
    TranslateEach(gone, velocities, dt);
  }
  for (size_t i = 0; i < one.moved.size(); ++i) {
    EXPECT_EQ(one.moved[i].transform().localPosition(), two.moved[i].transform().localPosition()) << i;
    EXPECT_NE(one.moved[i].transform().localPosition(), Vec3(0)) << i;
  }
  EXPECT_EQ(one.holder.transform().localPosition(), two.holder.transform().localPosition())
      << "the parent stays where it was";
}

}  // namespace
