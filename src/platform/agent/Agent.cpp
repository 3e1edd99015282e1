#include "platform/agent/Agent.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <istream>
#include <typeinfo>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/agent/internal/FactsWriter.h"
#include "platform/agent/internal/JsonLine.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneArrivals.h"
#include "platform/core/StateDump.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Tags.h"
#include "platform/core/TextParsing.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISystem.h"

namespace sky {
namespace {
using json = nlohmann::ordered_json;

// Three decimals: a hundredth of a pixel at the view's scale, and short lines.
double Round(double v) { return std::isfinite(v) ? std::round(v * 1000.0) / 1000.0 : 0.0; }

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// `text` as a JSON string, quotes included.
std::string QuotedText(std::string_view text) {
  LineText out;
  JsonLine(out).Str(text);
  return std::string(out.view());
}

struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
  // As "[x0,y0,x1,y1]", rounded to thousandths.
  void Write(JsonLine& line) const {
    line.Lit("[").Round3(x0).Lit(",").Round3(y0).Lit(",").Round3(x1).Lit(",").Round3(y1).Lit("]");
  }
};

// The boxes' texts of the last line, in the order they were written (the objects' order):
// a thing that did not move finds its box's text there, read in order, where printing it costs
// four roundings and four numbers.
class BoxMemo {
 public:
  // A new line: what the last one wrote is what this one looks in.
  void Begin() {
    std::swap(last_, next_);
    std::swap(lastText_, nextText_);
    next_.clear();
    nextText_.clear();
    at_ = 0;
  }
  // Writes the box of a collider of the object `id`: objects come in rising ids, each one's
  // colliders in their order.
  void Write(JsonLine& line, long id, const Box& box) {
    Entry entry{id, {}, nextText_.size(), 0};
    std::memcpy(entry.bits, &box, sizeof entry.bits);
    while (at_ < last_.size() && last_[at_].id < id) ++at_;
    std::string_view text;
    for (size_t i = at_; i < last_.size() && last_[i].id == id && text.empty(); ++i)
      if (std::memcmp(last_[i].bits, entry.bits, sizeof entry.bits) == 0)
        text = lastText_.view().substr(last_[i].from, last_[i].length);
    if (text.empty()) {
      JsonLine printed(nextText_);
      box.Write(printed);
    } else {
      nextText_.append(text);
    }
    entry.length = nextText_.size() - entry.from;
    line.Raw(nextText_.view().substr(entry.from));
    next_.push_back(entry);
  }

 private:
  struct Entry {
    long id;
    std::uint32_t bits[4];
    size_t from, length;  // in the text
  };
  std::vector<Entry> last_, next_;
  LineText lastText_, nextText_;
  size_t at_ = 0;
};

std::optional<Box> BoxOf(const Collider2D& c) {
  if (!c.isActiveAndEnabled()) return std::nullopt;
  const Rect r = c.bounds();
  if (r.w <= 0 && r.h <= 0) return std::nullopt;
  return Box{r.x, r.y, r.x + r.w, r.y + r.h};
}

// Where a switched-off box would stand: a player still sees the spikes of a trap that is
// down, though they cannot hurt yet.
std::optional<Box> IdleBoxOf(const Collider2D& c) {
  const auto* box = dynamic_cast<const BoxCollider2D*>(&c);
  if (!box || c.enabled() || !c.gameObject().activeInHierarchy()) return std::nullopt;
  Box out{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (float sx : {-0.5f, 0.5f})
    for (float sy : {-0.5f, 0.5f}) {
      const Vec2 local = c.offset() + Vec2{box->size().x * sx, box->size().y * sy};
      const Vec3 p = c.transform().TransformPoint({local.x, local.y, 0});
      out = {std::min(out.x0, p.x), std::min(out.y0, p.y), std::max(out.x1, p.x), std::max(out.y1, p.y)};
    }
  return out;
}

// The world rectangle the main camera shows (the bounding box of its corners, so a rocking
// camera's view is covered whole).
Box ViewBox() {
  Camera* cam = Camera::main();
  if (!cam) return {0, 0, 0, 0};
  Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (float u : {0.f, 1.f})
    for (float v : {0.f, 1.f}) {
      const Vec3 p = cam->ViewportToWorldPoint({u, v, 0});
      box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    }
  return box;
}

const GameObject* FloorOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().CompareTag(Tags::Floor)) return &t->gameObject();
  return nullptr;
}

bool HasOneWayTrigger(const GameObject& piece) {
  for (const Transform* child : piece.transform().children())
    if (child->gameObject().CompareTag(Tags::OneWayTrigger)) return true;
  return false;
}

// The stretches of [from, to] that no piece covers.
void WriteGaps(JsonLine& line, std::vector<std::pair<float, float>>& covered, float from, float to) {
  std::sort(covered.begin(), covered.end());
  line.Raw("[");
  bool first = true;
  float x = from;
  for (const auto& [a, b] : covered) {
    if (a > x + 0.01f && x < to) line.Next(first).Raw("[").Round3(x).Raw(",").Round3(std::min(a, to)).Raw("]");
    x = std::max(x, b);
  }
  if (x < to - 0.01f) line.Next(first).Raw("[").Round3(x).Raw(",").Round3(to).Raw("]");
  line.Raw("]");
}

// The lists of things a player watches, in the order the line gives them.
constexpr std::array<std::string_view, 5> kLists = {"enemies", "hazards", "coinItems", "props", "walls"};
constexpr int kWalls = 4;

// The list an item of this tag goes to, or -1 when a player has no reason to watch it.
int ListOf(Tag tag) {
  if (tag == Tags::Enemy) return 0;
  if (tag == Tags::Hazard || tag == Tags::DeathTrigger) return 1;
  if (tag == Tags::Coin || tag == Tags::BounceCoin) return 2;
  if (tag == Tags::Breakable || tag == Tags::RepeatBrick || tag == Tags::DonkeyCannon ||
      tag == Tags::Weightless || tag == Tags::BossHitPoint)
    return 3;
  if (tag == Tags::Untagged) return kWalls;  // only its solid colliders, see below
  return -1;
}

bool PartOfThePlayer(const GameObject& object) {
  const Transform* t = &object.transform();
  while (t->parent()) t = t->parent();
  return t->gameObject().CompareTag(Tags::Player);
}

// What the line asks of a component's class (is it a collider, a game class, its name),
// answered once for each class and kept in a small table by class (a few loads a component,
// where asking the component is a search up its class's bases, and a failed one is the common
// answer).
class ClassKinds {
 public:
  static constexpr std::uint8_t kCollider = 1;
  static constexpr std::uint8_t kGame = 2;  // one of the game's classes, not the engine's
  struct Class {
    const std::type_info* type = nullptr;
    std::uint8_t kinds = 0;
    std::uint32_t name = 0;  // see NameOf
  };
  const Class& Of(const Component& c) {
    const std::type_info* type = &typeid(c);
    const std::uint64_t key = reinterpret_cast<std::uintptr_t>(type);
    Class& slot = slots_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
    if (slot.type != type) slot = {type, Ask(c), Name(c)};
    return slot;
  }
  // A class's name as the line writes it: a JSON string, quotes included.
  std::string_view NameOf(const Class& c) const { return names_[c.name]; }
  // The kinds of an object's components together, and how many colliders it has.
  std::uint8_t OfObject(const GameObject& object, int& colliders) {
    std::uint8_t kinds = 0;
    colliders = 0;
    for (const auto& c : object.components()) {
      const std::uint8_t k = Of(*c).kinds;
      kinds |= k;
      colliders += k & kCollider;
    }
    return kinds;
  }

 private:
  static std::uint8_t Ask(const Component& c) {
    return (dynamic_cast<const Collider2D*>(&c) ? kCollider : 0) | (StateDump::IsGameClass(c) ? kGame : 0);
  }
  std::uint32_t Name(const Component& c) {
    const std::string text = QuotedText(c.className());
    const auto it = std::find(names_.begin(), names_.end(), text);
    if (it != names_.end()) return std::uint32_t(it - names_.begin());
    names_.push_back(text);
    return std::uint32_t(names_.size() - 1);
  }
  static constexpr int kSlotBits = 10;  // room for every class of the game, few sharing a slot
  std::array<Class, size_t(1) << kSlotBits> slots_{};  // small, to stay in the cache
  std::vector<std::string> names_;
};

// Writes the class a player would name the thing by: the owner's first game class with state
// to show, else the owner's name. The owner carries the body, or else is the collider's object.
void WriteKind(JsonLine& line, const Collider2D& c, ClassKinds& classes) {
  const Rigidbody2D* body = c.attachedRigidbody();
  const GameObject& owner = body ? body->gameObject() : c.gameObject();
  for (const auto& component : owner.components()) {
    const ClassKinds::Class& info = classes.Of(*component);
    if ((info.kinds & ClassKinds::kGame) && StateDump::WritesState(*component)) {
      line.Raw(classes.NameOf(info));
      return;
    }
  }
  line.Str(owner.name());
}

// The tags' names as JSON strings, by the tag's id (a few dozen tags in a process).
class TagTexts {
 public:
  std::string_view Of(Tag tag) {
    if (tag.id() >= texts_.size()) texts_.resize(size_t(tag.id()) + 1);
    std::string& text = texts_[tag.id()];
    if (text.empty()) text = QuotedText(tag.name());
    return text;
  }

 private:
  std::vector<std::string> texts_;
};

}  // namespace

struct Agent::Room {
  struct FloorView {
    const GameObject* floor = nullptr;
    LineText pieces;
    bool none = true;
    std::vector<std::pair<float, float>> base;  // the pieces' spans at the floor's base
  };
  std::vector<FloorView> floors;  // the first floorsUsed are this line's, the rest room kept
  size_t floorsUsed = 0;
  std::vector<FloorView*> floorOrder;
  std::array<LineText, kLists.size()> lists;
  std::array<bool, kLists.size()> none{};  // each list still empty
  LineText controls;
  LineText line;  // the line itself, its room kept
  FactsWriter::Keys keys;  // the facts' keys written so far, by level (see FactsWriter)
  std::vector<size_t> levels;     // where each open level's keys begin in `keys`
  ClassKinds classes;
  TagTexts tags;
  BoxMemo boxes;
  std::vector<const GameObject*> near;  // the objects looked at closely (see FindNearView)
  SceneArrivals arrivals;
  std::vector<Ref<const GameObject>> watched;  // the enemies and hazards, in scene order
};

namespace {

// The objects whose boxes may show in `view`, in scene order (creation order, which is the
// order of their ids): the owners of the shapes the physics world has near the view, and every
// enemy and hazard (a switched-off box has no shape, and is still shown; see IdleBoxOf).
void FindNearView(const Scene& scene, const Box& view, Agent::Room& room) {
  const bool another = room.arrivals.ForEachNew(scene, [&](const GameObject& object) {
    if (object.CompareTag(Tags::Hazard) || object.CompareTag(Tags::Enemy)) room.watched.emplace_back(object);
  });
  auto& near = room.near;
  near.clear();
  std::erase_if(room.watched, [&](const Ref<const GameObject>& o) { return !o || (another && &o->scene() != &scene); });
  for (const Ref<const GameObject>& object : room.watched) near.push_back(object.get());
  if (const PhysicsWorld* world = scene.part<PhysicsWorld>()) {
    // A unit round the view: the shapes' boxes are in metres, the view's test in units.
    world->ForEachShapeNear({view.x0 - 1, view.y0 - 1}, {view.x1 + 1, view.y1 + 1},
                            [&](Collider2D& c) { near.push_back(&c.gameObject()); });
  }
  std::sort(near.begin(), near.end(),
            [](const GameObject* a, const GameObject* b) { return a->instanceId() < b->instanceId(); });
  near.erase(std::unique(near.begin(), near.end()), near.end());
}

void WriteCollider(const GameObject& object, Tag tag, int list, const Collider2D& collider, const Box& view,
                   Agent::Room& room) {
  std::optional<Box> box = BoxOf(collider);
  const bool armed = box.has_value();
  if (!box && (tag == Tags::Hazard || tag == Tags::Enemy)) box = IdleBoxOf(collider);
  if (!box || !box->Overlaps(view)) return;
  if (list == kWalls && (collider.isTrigger() || !armed || PartOfThePlayer(object))) return;
  if (list >= 0) {
    JsonLine item(room.lists[size_t(list)]);
    item.Next(room.none[size_t(list)]).Lit("{\"id\":").Int(object.instanceId());
    item.Lit(",\"kind\":");
    WriteKind(item, collider, room.classes);
    item.Lit(",\"tag\":").Raw(room.tags.Of(tag)).Lit(",\"box\":");
    room.boxes.Write(item, object.instanceId(), *box);
    if (!armed) item.Lit(",\"armed\":false");
    // Which way a turned thing points (a cannon's barrel): shown only when it is turned.
    const double rot = Round(object.transform().rotationZ());
    if (rot != 0) item.Lit(",\"rot\":").Num(rot);
    item.Lit("}");
    return;
  }
  if (collider.isTrigger()) return;
  const GameObject* floor = FloorOf(object);
  // A floor's pieces come after the floor itself (and the floor is active with them).
  if (!floor || floor->pendingRemoval() || floor->instanceId() > object.instanceId()) return;
  auto& floors = room.floors;
  const auto end = floors.begin() + std::ptrdiff_t(room.floorsUsed);
  auto it = std::find_if(floors.begin(), end, [&](const auto& f) { return f.floor == floor; });
  if (it == end) {  // the room of a floor of an earlier line is taken again
    if (room.floorsUsed == floors.size()) floors.emplace_back();
    it = floors.begin() + std::ptrdiff_t(room.floorsUsed++);
    it->floor = floor;
    it->pieces.clear();
    it->none = true;
    it->base.clear();
  }
  JsonLine pieceLine(it->pieces);
  pieceLine.Next(it->none).Lit("{\"id\":").Int(object.instanceId()).Lit(",\"tag\":").Raw(room.tags.Of(tag)).Lit(",\"box\":");
  room.boxes.Write(pieceLine, object.instanceId(), *box);
  pieceLine.Lit(",\"oneWay\":").Bool(HasOneWayTrigger(object)).Lit("}");
  const float baseY = floor->transform().position().y;
  if (std::abs(box->y1 - baseY) < 0.5f) it->base.emplace_back(box->x0, box->x1);
}

void WriteWorld(const Scene& scene, const Box& view, JsonLine& line, Agent::Room& room) {
  room.floorsUsed = 0;
  for (LineText& list : room.lists) list.clear();
  room.none.fill(true);
  room.boxes.Begin();
  FindNearView(scene, view, room);
  for (const GameObject* object : room.near) {
    if (object->pendingRemoval() || !object->activeInHierarchy()) continue;
    const Tag tag = object->tag();
    const bool piece = tag == Tags::Ground || tag == Tags::BreakableGround;
    const int list = piece ? -1 : ListOf(tag);
    int colliders = 0;
    if ((!piece && list < 0) || !(room.classes.OfObject(*object, colliders) & ClassKinds::kCollider)) continue;
    if (colliders == 1) {  // the common case, found without making a list
      if (const Collider2D* collider = object->GetComponent<Collider2D>())
        WriteCollider(*object, tag, list, *collider, view, room);
      continue;
    }
    for (const Collider2D* collider : object->GetComponents<Collider2D>())
      WriteCollider(*object, tag, list, *collider, view, room);
  }
  auto& order = room.floorOrder;
  order.clear();
  for (size_t i = 0; i < room.floorsUsed; ++i) order.push_back(&room.floors[i]);
  std::sort(order.begin(), order.end(),
            [](const auto* a, const auto* b) { return a->floor->instanceId() < b->floor->instanceId(); });
  line.Lit(",\"floors\":[");
  bool first = true;
  for (Agent::Room::FloorView* f : order) {
    if (f->none) continue;  // nothing of it in view
    line.Next(first).Lit("{\"id\":").Int(f->floor->instanceId()).Lit(",\"kind\":").Str(f->floor->name());
    line.Lit(",\"y\":").Round3(f->floor->transform().position().y);
    line.Lit(",\"pieces\":[").Raw(f->pieces).Lit("],\"gaps\":");
    WriteGaps(line, f->base, view.x0, view.x1);
    line.Lit("}");
  }
  line.Lit("]");
  for (size_t i = 0; i < kLists.size(); ++i) line.Raw(",").Key(kLists[i]).Raw("[").Raw(room.lists[i]).Raw("]");
}

// The panel a control belongs to: the nearest object above it with a canvas group, else its
// canvas.
std::string PanelOf(const GameObject& control) {
  const GameObject* canvas = nullptr;
  for (const Transform* t = control.transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<CanvasGroup>()) return t->gameObject().name();
    if (t->gameObject().GetComponent<Canvas>()) canvas = &t->gameObject();
  }
  return canvas ? canvas->name() : "";
}

const Canvas* CanvasOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

void WriteControls(const UISystem& ui, JsonLine& line, Agent::Room& room) {
  const std::vector<Canvas*> canvases = Canvas::ScreenCanvasesTopFirst();
  const std::vector<UISystem::Target> targets = ui.Targets();
  // Only a button that a touch can meet can be pressed: the objects of those, in scene order.
  auto& buttons = room.near;
  buttons.clear();
  for (const UISystem::Target& target : targets)
    if (target.button) buttons.push_back(&target.button->gameObject());
  std::sort(buttons.begin(), buttons.end(),
            [](const GameObject* a, const GameObject* b) { return a->instanceId() < b->instanceId(); });
  buttons.erase(std::unique(buttons.begin(), buttons.end()), buttons.end());
  LineText& controls = room.controls;
  controls.clear();
  JsonLine list(controls);
  bool first = true;
  std::string panel;
  size_t topmost = canvases.size();
  for (const GameObject* object : buttons) {
    if (object->pendingRemoval()) continue;
    const Button* button = object->GetComponent<Button>();
    if (!button || !button->IsInteractable()) continue;
    const Canvas* canvas = CanvasOf(*object);
    const auto order = std::find(canvases.begin(), canvases.end(), canvas);
    if (order == canvases.end()) continue;  // not on a screen-space canvas: nothing to touch
    const std::optional<Vec2> centre = ui.ScreenCenterOf(*object);
    // Only what a touch on its centre would press: a panel on top hides the controls under it.
    if (!centre || UISystem::ButtonAt(*centre, targets) != button) continue;
    const std::string in = PanelOf(*object);
    if (size_t(order - canvases.begin()) < topmost) {
      topmost = size_t(order - canvases.begin());
      panel = in;
    }
    list.Next(first).Lit("{\"name\":").Str(object->name()).Lit(",\"panel\":").Str(in);
    list.Lit(",\"x\":").Round3(centre->x).Lit(",\"y\":").Round3(centre->y).Lit("}");
  }
  line.Lit(",\"panel\":").Str(panel).Lit(",\"controls\":[").Raw(controls).Lit("]");
}

}  // namespace

bool Agent::ReadLine(std::istream& in, std::string& text) {
  text.clear();
  bool any = false;
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    any = true;
    if (c == '\n') return true;
    if (text.size() <= kMaxLine) text.push_back(char(c));
  }
  return any;
}

std::optional<std::vector<ScriptedTouch>> Agent::ParseLine(std::string_view text, long frame, int line,
                                                           std::string& error) {
  std::vector<ScriptedTouch> events;
  if (text.size() > kMaxLine) {
    error = "agent input line " + std::to_string(line) + ": " + text::Quote(text) + ": longer than " +
            std::to_string(kMaxLine) + " bytes";
    return std::nullopt;
  }
  const std::string_view whole = Trim(text);
  if (whole.empty()) return events;
  std::string_view rest = whole;
  while (true) {
    const size_t cut = rest.find(';');
    const std::string_view part = Trim(rest.substr(0, cut));
    std::optional<std::string> reason;
    ScriptedTouch event;
    event.frame = frame;
    event.line = line;
    if (part.empty()) reason = "an empty event between ';' separators";
    else reason = InputScript::ParseVerb(part, event);
    if (reason) {
      error = "agent input line " + std::to_string(line) + ": " + text::Quote(whole) + ": " + *reason;
      return std::nullopt;
    }
    events.push_back(std::move(event));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return events;
}

Agent::Agent() : room_(std::make_unique<Room>()) {}
Agent::~Agent() = default;

std::string Agent::ViewJson(Engine& engine, long frame, const Facts& facts) {
  LineText& out = room_->line;
  out.clear();
  JsonLine line(out);
  line.Lit("{\"frame\":").Int(frame).Lit(",\"scene\":").Str(engine.scene().name());
  if (facts) {
    const size_t mark = out.size();
    FactsWriter writer(line, room_->keys, room_->levels);
    facts(writer);
    writer.Finish();
    if (writer.repeated()) {  // the tree keeps the first place and the last value of a key
      out.resize(mark);
      json fields = json::object();
      StateDump::FieldsInto(facts, fields);
      if (!fields.empty()) {
        const std::string text = fields.dump();
        line.Raw(",").Raw(std::string_view(text).substr(1, text.size() - 2));
      }
    }
  }
  const Box view = ViewBox();
  line.Lit(",\"view\":");
  view.Write(line);
  WriteWorld(engine.scene(), view, line, *room_);
  WriteControls(engine.ui(), line, *room_);
  line.Lit("}");
  return std::string(out.view());
}

}  // namespace sky
