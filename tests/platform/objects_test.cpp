/*
 * Exercises the scene object layer through its handles: creation, delayed destruction, templates,
 * lifecycle hooks, lookup by name, parenting and the one-per-scene claim. Tests open a scene with
 * loadScene, move time on with frames(), then check handles, transforms or the shared events list.
 * The two recorder behaviours append tagged hook names to that list, so a test that compares it in
 * steps clears it between them. A destroyed object lasts until the frame ends, which is why checks
 * for emptied handles come after frames(1).
 */
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/one_per_scene.h"

using namespace engine;

namespace {

// Filled by both recorder classes in the order their hooks run, so comparing it checks order as
// well as presence.
std::vector<std::string> events;

// Records its lifecycle hooks as "<tag>:<hook>".
class Recorder : public BehaviourOf<Recorder> {
 public:
  // Carried over to an instantiated copy: the template test sets "body" once and then finds it in
  // the copy's entries.
  std::string tag;
  explicit Recorder(std::string t = "") : tag(std::move(t)) {}
  void Awake() override { events.push_back(tag + ":awake"); }
  void Start() override { events.push_back(tag + ":start"); }
  void Update() override { events.push_back(tag + ":update"); }
  void OnEnable() override { events.push_back(tag + ":enable"); }
};

class ObjectsTest : public enginetest::EngineTest {
 protected:
  // Clearing after the base set-up also drops anything recorded while it ran.
  void SetUp() override {
    EngineTest::SetUp();
    events.clear();
  }
};

TEST_F(ObjectsTest, HandleIsEmptyOnceDestroyedAtEndOfFrame) {
  GameObject a, child;
  loadScene([&] {
    a = CreateObject("a");
    child = CreateObject("child");
    // Only the parent is destroyed below; this link is what must empty the child's handle too.
    child.transform().SetParent(a.transform());
  });
  Destroy(a);
  EXPECT_TRUE(a) << "destroy waits for the end of the frame";
  frames(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(child) << "children go with their parent";
  // A new object reusing the slot does not revive the old handle.
  GameObject b = CreateObject("b");
  EXPECT_TRUE(b);
  EXPECT_FALSE(a);
}

TEST_F(ObjectsTest, SceneLoadEmptiesEveryHandleOfTheOldScene) {
  GameObject old;
  // Nothing destroys this object by hand: loading the second scene has to end it.
  loadScene([&] { old = CreateObject("old"); }, "One");
  loadScene([] { CreateObject("new"); }, "Two");
  EXPECT_FALSE(old);
  EXPECT_TRUE(Find("new"));
  EXPECT_FALSE(Find("old"));
}

TEST_F(ObjectsTest, TemplateCopyIsDeepAndNamedClone) {
  GameObject tmpl;
  loadScene([&] {
    tmpl = CreateTemplate("cube");
    GameObject body = CreateObject("body");
    body.transform().SetParent(tmpl.transform(), false);
    body.transform().setLocalPosition({0, 1, 0});
    body.AddComponent<Recorder>("body");
    tmpl.transform().setLocalScale({0.1f, 0.1f, 0.1f});
  });
  EXPECT_FALSE(Find("cube")) << "templates stay outside the live scene";
  EXPECT_TRUE(events.empty()) << "template components get no hooks";

  // A yaw turns about the vertical axis, so it does not move a child that sits straight above the
  // root; the expected x stays 5 and z stays 0.
  GameObject copy = Instantiate(tmpl, {5, 0, 0}, yaw(90));
  EXPECT_EQ(copy.name(), "cube(Clone)");
  ASSERT_EQ(copy.transform().childCount(), 1);
  Transform body = copy.transform().GetChild(0);
  EXPECT_EQ(body.gameObject().name(), "body");
  // The name check above would also pass if the copy shared the template's child; comparing the
  // objects rules that out.
  EXPECT_NE(body.gameObject(), tmpl.transform().GetChild(0).gameObject());
  EXPECT_FLOAT_EQ(copy.transform().localScale().x, 0.1f);
  // The child keeps its local offset: 0.1 * (0, 1, 0) above the placement.
  EXPECT_NEAR(glm::distance(body.position(), Vec3(5, 0.1f, 0)), 0, 1e-5);
  // Only the child carries a Recorder, so the root adds no entries. Start and update wait for the
  // next frame.
  EXPECT_EQ(events, std::vector<std::string>({"body:awake", "body:enable"})) << "creation hook at once";
  frames(1);
  EXPECT_EQ(events, std::vector<std::string>({"body:awake", "body:enable", "body:start", "body:update"}));
}

TEST_F(ObjectsTest, SceneHooksRunInSceneOrderCreationBeforeStart) {
  loadScene([] {
    CreateObject("first").AddComponent<Recorder>("first");
    GameObject second = CreateObject("second");
    second.AddComponent<Recorder>("second");
    // Switched off before the load's hooks run: awake still comes, while enable, start and update
    // are held back until it is activated.
    second.SetActive(false);
    CreateObject("third").AddComponent<Recorder>("third");
  });
  // Every awake comes before the first enable, so an OnEnable may count on the scene's other
  // components having woken.
  EXPECT_EQ(events, std::vector<std::string>({"first:awake", "second:awake", "third:awake",
                                              "first:enable", "third:enable"}));
  events.clear();
  frames(1);
  EXPECT_EQ(events, std::vector<std::string>({"first:start", "third:start", "first:update", "third:update"}));
  events.clear();
  Find("third");  // lookups do not disturb anything
  FindIncludingInactive("second").SetActive(true);
  frames(1);
  // The late start falls in the frame after activation, yet the update takes its place in scene
  // order, between first and third, instead of going last.
  EXPECT_EQ(events, std::vector<std::string>({"second:enable", "second:start", "first:update",
                                              "second:update", "third:update"}));
}

// Records the hooks of a component's end and of the program's going away.
class EndRecorder : public BehaviourOf<EndRecorder> {
 public:
  std::string tag;
  explicit EndRecorder(std::string t = "") : tag(std::move(t)) {}
  void OnDestroy() override { events.push_back(tag + ":destroy"); }
  void OnApplicationQuit() override { events.push_back(tag + ":quit"); }
  void OnApplicationPause(bool paused) override { events.push_back(tag + (paused ? ":background" : ":back")); }
};

// Every created component (an inactive one too, not a template's) hears the
// program go to the background, come back and end; each hears its own end
// once, whether destroyed or unloaded with its scene; a reset runs none.
TEST_F(ObjectsTest, EndHooksReachEveryCreatedComponentOnceAndAResetRunsNone) {
  GameObject a;
  loadScene([&] {
    a = CreateObject("a");
    a.AddComponent<EndRecorder>("a");
    GameObject b = CreateObject("b");
    b.AddComponent<EndRecorder>("b");
    b.SetActive(false);
    // The negative case: no "t:" entry may turn up in the comparisons below.
    CreateTemplate("t").AddComponent<EndRecorder>("t");
  }, "One");
  // No frame runs between these calls, so the hooks must run inside them, each event reaching both
  // components before the next one.
  Engine::applicationPause(true);
  Engine::applicationPause(false);
  Engine::applicationQuit();
  EXPECT_EQ(events, std::vector<std::string>({"a:background", "b:background", "a:back", "b:back", "a:quit", "b:quit"}));
  events.clear();

  Destroy(a);
  // A second request before the frame ends must not lead to a second destroy entry.
  Destroy(a);
  EXPECT_TRUE(events.empty()) << "the end comes at the end of the frame";
  frames(1);
  EXPECT_EQ(events, std::vector<std::string>({"a:destroy"}));
  events.clear();
  loadScene([] { CreateObject("c").AddComponent<EndRecorder>("c"); }, "Two");
  // b is inactive and still hears its end; a has already ended, and c belongs to the new scene.
  EXPECT_EQ(events, std::vector<std::string>({"b:destroy"})) << "the old scene's components end with it";
  events.clear();
  // c is alive here, so an empty list shows that the hook was skipped, not that there was nothing
  // to end.
  Engine::reset();
  EXPECT_TRUE(events.empty()) << "a reset is no scene's end";
}

TEST_F(ObjectsTest, FindSeesActiveOnlyUnlessAskedForInactive) {
  loadScene([] {
    GameObject panel = CreateObject("Panel");
    GameObject button = CreateObject("Retry");
    button.transform().SetParent(panel.transform());
    panel.SetActive(false);
  });
  EXPECT_FALSE(Find("Retry")) << "a child of an inactive parent is inactive";
  GameObject retry = FindIncludingInactive("Retry");
  ASSERT_TRUE(retry);
  // activeSelf is the object's own switch, which was never turned off; activeInHierarchy also
  // depends on Panel, which was.
  EXPECT_TRUE(retry.activeSelf());
  EXPECT_FALSE(retry.activeInHierarchy());
  // Retry has a parent and so is no root, while Panel counts although it is inactive.
  ASSERT_EQ(GetRootGameObjects().size(), 1u);
  EXPECT_EQ(GetRootGameObjects()[0].name(), "Panel");
}

TEST_F(ObjectsTest, ReparentingKeepsWorldPlacement) {
  loadScene([] {});
  GameObject parent = CreateObject("p");
  parent.transform().setPositionAndRotation({1, 2, 3}, yaw(30));
  parent.transform().setLocalScale({2, 2, 2});
  GameObject child = CreateObject("c");
  child.transform().setPositionAndRotation({4, 0, -1}, yaw(-45));
  child.transform().SetParent(parent.transform(), true);
  EXPECT_NEAR(glm::distance(child.transform().position(), Vec3(4, 0, -1)), 0, 1e-5);
  EXPECT_NEAR(headingOf(child.transform().rotation()), -45, 1e-3);
  // The child is (4, 0, -1) - (1, 2, 3) = (3, -2, -4) away from the parent. Moving the parent to
  // the origin keeps its turn and scale, so that offset becomes the child's world position.
  parent.transform().setPosition({0, 0, 0});
  // An empty Transform detaches the child. Under a parent of scale 2 its local scale was 0.5;
  // keeping the world size brings it back to 1.
  child.transform().SetParent(Transform(), true);
  EXPECT_NEAR(glm::distance(child.transform().position(), Vec3(3, -2, -4)), 0, 1e-4);
  EXPECT_NEAR(child.transform().localScale().x, 1, 1e-5);
}

TEST_F(ObjectsTest, RefToComponentEmptiesWithItsObject) {
  Ref<Recorder> ref;
  loadScene([&] { ref = &CreateObject("r").AddComponent<Recorder>("r"); });
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref->tag, "r");
  Destroy(ref.gameObject());
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
}

// A component the scene holds one of: the first to wake keeps the handle.
class OnlyOne : public BehaviourOf<OnlyOne> {
 public:
  // Static, so it stays between scenes; it reads empty once its component has ended, which lets
  // the next scene's first component claim it.
  static inline Ref<OnlyOne> instance;
  bool claimed = false;
  void Awake() override { claimed = claimOnePerScene(instance, *this); }
};

TEST_F(ObjectsTest, TheFirstOfAOnePerSceneComponentKeepsItAndLaterOnesRemoveThemselves) {
  // second may be read only before frames(1), because its object is destroyed at the end of that
  // frame.
  OnlyOne *first = nullptr, *second = nullptr;
  GameObject secondObject;
  loadScene([&] {
    first = &CreateObject("first").AddComponent<OnlyOne>();
    secondObject = CreateObject("second");
    second = &secondObject.AddComponent<OnlyOne>();
  });
  EXPECT_TRUE(first->claimed);
  EXPECT_FALSE(second->claimed);
  EXPECT_EQ(OnlyOne::instance.get(), first);
  frames(1);
  EXPECT_FALSE(secondObject) << "the second removed itself";
  EXPECT_EQ(OnlyOne::instance.get(), first);

  // A copy woken while the first lives removes itself too; the next scene's
  // component claims the handle afresh.
  GameObject copy = Instantiate(first->gameObject());
  // The original's flag is true by now, so false shows that the copy's own Awake decided it.
  EXPECT_FALSE(copy.GetComponent<OnlyOne>()->claimed);
  OnlyOne* next = nullptr;
  loadScene([&] { next = &CreateObject("next").AddComponent<OnlyOne>(); }, "Next");
  EXPECT_TRUE(next->claimed);
  EXPECT_EQ(OnlyOne::instance.get(), next);
  // Keeps the static handle from carrying over into later tests of the same process.
  OnlyOne::instance = {};
}

TEST_F(ObjectsTest, LiveAndPeakCountsFollowCreationAndDestruction) {
  loadScene([] {});
  std::vector<GameObject> made;
  for (int i = 0; i < 10; ++i) made.push_back(CreateObject("x"));
  EXPECT_EQ(liveObjectCount(), 10u);
  for (auto& o : made) Destroy(o);
  frames(1);
  EXPECT_EQ(liveObjectCount(), 0u);
  // The peak is a high-water mark: it stays at 10 after the live count has dropped to 0.
  EXPECT_EQ(peakObjectCount(), 10u);
}

}  // namespace
