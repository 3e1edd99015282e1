/*
 * Checks which handlers a scene calls on its components, in what order and in which frame, from
 * creation to removal. Recorder components append their id and the handler's name to one global
 * list, which is compared with the expected sequence. The fixture empties that list before each
 * test, and many tests empty it again to look at one step alone. Small components local to a test
 * act from inside Update, where the timing of spawning and removal matters.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Tags.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

using namespace sky;

namespace {
// Global, so it outlives the components that write to it: an OnDestroy entry can still be read
// after its recorder is gone.
std::vector<std::string> gCalls;

class Recorder : public Component {
 public:
  // The id goes in front of each entry, so calls on several objects can share one list and keep
  // their order relative to each other.
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void Awake() override { gCalls.push_back(id_ + ".Awake"); }
  void OnEnable() override { gCalls.push_back(id_ + ".OnEnable"); }
  void Start() override { gCalls.push_back(id_ + ".Start"); }
  void FixedUpdate() override { gCalls.push_back(id_ + ".FixedUpdate"); }
  void Update() override { gCalls.push_back(id_ + ".Update"); }
  void LateUpdate() override { gCalls.push_back(id_ + ".LateUpdate"); }
  void OnDisable() override { gCalls.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(id_ + ".OnDestroy"); }
  std::string id_;
};

// Looks for its sibling child during Awake: the spawn must have built the whole tree.
class FindsChild : public Component {
 public:
  void Awake() override { sawChild = transform().Find("child") != nullptr; }
  bool sawChild = false;
};
}  // namespace

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The list still holds whatever the test before it logged, so without this the comparisons of
    // whole lists would depend on test order.
    gCalls.clear();
  }
};

TEST_F(LifecycleTest, FirstFrameRunsHandlersInEngineOrder) {
  // Awake and OnEnable have run by the time the batch returns; Start waits for the first frame.
  scene().Batch([&] { scene().CreateObject("a").AddComponent<Recorder>("a"); });
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  gCalls.clear();
  Frames(1);  // 1/60 s: no physics step is due yet
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  gCalls.clear();
  Frames(1);  // 2/60 s > 0.02 s: one fixed step before Update
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, SpawnAwakensWholeTreeBeforeReturning) {
  Template t("parent", [](GameObject& root) {
    // The searching component is added before the child exists. It can find the child only if
    // Awake is held back until the build function has finished.
    root.AddComponent<FindsChild>();
    root.scene().CreateObject("child", &root.transform()).AddComponent<Recorder>("child");
  });
  GameObject* spawned = scene().Spawn(t, {1, 2, 0}, Quat::Identity());
  ASSERT_NE(spawned, nullptr);
  EXPECT_TRUE(spawned->GetComponent<FindsChild>()->sawChild);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  // The child was never moved from its parent's origin, so its world position is the spawn
  // position.
  EXPECT_EQ(spawned->transform().Find("child")->position(), Vec3(1, 2, 0));
}

TEST_F(LifecycleTest, ObjectSpawnedDuringFrameStartsNextFrame) {
  class Spawner : public Component {
   public:
    void Update() override {
      // Spawns once only; a second "late" object would add its own calls to the list in the next
      // frame.
      if (done) return;
      done = true;
      gameObject().scene().CreateObject("late").AddComponent<Recorder>("late");
    }
    bool done = false;
  };
  scene().CreateObject("s").AddComponent<Spawner>();
  Frames(1);
  // The new object is awake and enabled within the frame that made it, but gets no Start, Update
  // or LateUpdate there.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  gCalls.clear();
  Frames(1);
  // A fixed step is due in this second frame too, so Start being first means that it comes before
  // FixedUpdate as well.
  EXPECT_EQ(gCalls.front(), "late.Start");
}

TEST_F(LifecycleTest, RemovedObjectIsAbsentAtEndOfItsFrame) {
  class Remover : public Component {
   public:
    void Update() override {
      if (!victim) return;
      // Destroy only asks for the removal. For the rest of this Update the reference still holds
      // and the scene still finds the object by name.
      Destroy(*victim);
      stillThereSameFrame = bool(victim) && gameObject().scene().Find("victim") != nullptr;
    }
    Ref<GameObject> victim;
    bool stillThereSameFrame = false;
  };
  GameObject& victim = scene().CreateObject("victim");
  Recorder& rec = victim.AddComponent<Recorder>("v");
  Ref<Recorder> recRef(rec);
  Remover& remover = scene().CreateObject("remover").AddComponent<Remover>();
  remover.victim = victim;
  Frames(1);
  EXPECT_TRUE(remover.stillThereSameFrame);
  // The references clear themselves once the object is gone, both the one to the object and the
  // one to its component.
  EXPECT_FALSE(remover.victim);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(scene().Find("victim"), nullptr);
  // Read from the back, because the victim's ordinary calls of that frame come earlier in the
  // list.
  EXPECT_EQ(gCalls.back(), "v.OnDestroy");
  EXPECT_EQ(gCalls[gCalls.size() - 2], "v.OnDisable");
}

TEST_F(LifecycleTest, DelayedRemovalWaitsItsGameTime) {
  GameObject& o = scene().CreateObject("o");
  Ref<GameObject> ref(o);
  // The delay counts from this call, made before any frame has run, so it is over at 30 / 60 = 0.5
  // s.
  scene().Destroy(o, 0.5f);
  Frames(29);  // 0.483 s
  EXPECT_TRUE(ref);
  Frames(1);   // 0.5 s
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndReactivationEnables) {
  GameObject& parent = scene().CreateObject("p");
  GameObject& child = scene().CreateObject("c", &parent.transform());
  child.AddComponent<Recorder>("c");
  gCalls.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // Lookup by name passes over an object that is inactive through its parent, though its own
  // switch is still on.
  EXPECT_EQ(scene().Find("c"), nullptr);
  Frames(1);
  // OnDisable comes once, and the frame adds nothing: the pending Start is held back together with
  // the updates.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnDisable"}));
  parent.SetActive(true);
  // OnEnable runs inside SetActive, with no frame needed.
  EXPECT_EQ(gCalls.back(), "c.OnEnable");
}

TEST_F(LifecycleTest, InactiveTemplateChildAwakesWhenFirstActivated) {
  Template t("root", [](GameObject& root) {
    GameObject& hidden = root.scene().CreateObject("hidden", &root.transform());
    hidden.AddComponent<Recorder>("h");
    // Switched off while the tree is still being built, so the spawn passes over it and even Awake
    // does not run.
    hidden.SetActive(false);
  });
  GameObject* root = scene().Spawn(t, {}, Quat::Identity());
  EXPECT_TRUE(gCalls.empty());
  root->transform().Find("hidden")->gameObject().SetActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

// The per-frame walks go over the objects that may have the handler: an object whose
// components all leave Update as it is drops out, and comes back in its place in creation
// order when it gains a component that has one.
TEST_F(LifecycleTest, UpdatesKeepCreationOrderAsObjectsGoIdleAndComeBack) {
  class Quiet : public Component {};
  // An inactive object is never called: it learns from its classes' other components.
  GameObject& hidden = scene().CreateObject("hidden");
  hidden.AddComponent<Quiet>();
  hidden.SetActive(false);
  scene().CreateObject("a").AddComponent<Recorder>("a");
  GameObject& b = scene().CreateObject("b");
  b.AddComponent<Quiet>();
  scene().CreateObject("c").AddComponent<Recorder>("c");
  Frames(3);
  // Only a and c are left in the walk: b has nothing but Quiet, and so has the hidden object.
  EXPECT_EQ(scene().walkedCount(Component::kIdleUpdate), 2);
  EXPECT_EQ(scene().walkedCount(Component::kIdleFixedUpdate), 2);
  b.AddComponent<Recorder>("b");
  scene().CreateObject("d").AddComponent<Recorder>("d");
  gCalls.clear();
  Frames(2);
  std::vector<std::string> updates;
  for (const std::string& call : gCalls)
    if (call.ends_with(".Update") || call.ends_with(".Start")) updates.push_back(call);
  // Both late components start before any update of that frame. Then b updates between a and c,
  // the place its object was created in, although its recorder was added after theirs.
  EXPECT_EQ(updates, (std::vector<std::string>{"b.Start", "d.Start", "a.Update", "b.Update", "c.Update", "d.Update",
                                               "a.Update", "b.Update", "c.Update", "d.Update"}));
  scene().Destroy(b);
  Frames(1);
  // With b removed, a, c and d remain.
  EXPECT_EQ(scene().walkedCount(Component::kIdleUpdate), 3);
}

// A component that waits to start (disabled, or on an inactive object) starts the frame after
// it is enabled or its object activated, however long it waited, and before a component
// queued later.
TEST_F(LifecycleTest, WaitingComponentsStartAfterTheirSwitchInQueueOrder) {
  GameObject& hidden = scene().CreateObject("hidden");
  hidden.AddComponent<Recorder>("h");
  hidden.SetActive(false);
  Recorder& off = scene().CreateObject("off").AddComponent<Recorder>("off");
  off.SetEnabled(false);
  Frames(10);
  EXPECT_TRUE(std::find(gCalls.begin(), gCalls.end(), "h.Start") == gCalls.end());
  EXPECT_TRUE(std::find(gCalls.begin(), gCalls.end(), "off.Start") == gCalls.end());
  off.SetEnabled(true);
  scene().CreateObject("new").AddComponent<Recorder>("new");
  hidden.SetActive(true);
  gCalls.clear();
  Frames(1);
  std::vector<std::string> starts;
  for (const std::string& call : gCalls)
    if (call.ends_with(".Start")) starts.push_back(call);
  // The order is that in which the components were added. The switches went the other way round:
  // off was enabled first, and h's object was activated last, even after new was made.
  EXPECT_EQ(starts, (std::vector<std::string>{"h.Start", "off.Start", "new.Start"}));
}

TEST_F(LifecycleTest, LookupsByNameTagAndClass) {
  GameObject& a = scene().CreateObject("pc");
  a.SetTag(Tags::Player);
  a.AddComponent<Recorder>("pc");
  EXPECT_EQ(scene().Find("pc"), &a);
  EXPECT_EQ(scene().FindWithTag(Tags::Player), &a);
  EXPECT_EQ(&scene().FindObjectOfType<Recorder>()->gameObject(), &a);
  EXPECT_EQ(scene().FindGameObjectsWithTag(Tags::Player).size(), 1u);
  EXPECT_EQ(scene().FindObjectOfType<FindsChild>(), nullptr);
  // The class name comes bare, without the unnamed namespace that Recorder is declared in.
  EXPECT_EQ(a.GetComponent<Recorder>()->className(), "Recorder");
}

TEST_F(LifecycleTest, FrameDurationIsCapped) {
  engine->Frame(5.f, 5.0, false);
  // A frame of 5 s counts as maximumDeltaTime, so one long stall cannot move the game on by its
  // full length.
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime);
}
