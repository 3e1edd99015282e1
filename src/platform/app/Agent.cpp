/*
 * Turns lines of text into scripted touches and the running scene into one line of JSON, the two
 * halves of a frame-by-frame loop. ReadLine and ParseLine form the way in and share the limit
 * kMaxLine: the reader keeps one byte more than allowed, which is how the parser recognises an
 * overlong line. ViewJson is the way out: it takes the main camera's rectangle, lists the floors
 * and items whose colliders touch it, then the buttons a touch would press. No state is kept
 * between calls, so a view shows the scene as it stands when asked for.
 */
#include "platform/app/Agent.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/StateDump.h"
#include "platform/core/Tags.h"
#include "platform/core/TextParsing.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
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

// The result points into the caller's text and must not outlive it. Text that is all blanks gives
// an empty view.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Two corners in world units with x0 <= x1 and y0 <= y1. Touching edges count as overlap: a box
// ending at x = 5 overlaps one starting there. The JSON form is the corners, not a corner and a
// size.
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
  json ToJson() const { return {Round(x0), Round(y0), Round(x1), Round(y1)}; }
};

std::optional<Box> BoxOf(const Collider2D& c) {
  if (!c.isActiveAndEnabled()) return std::nullopt;
  const Rect r = c.bounds();
  // Dropped only when both sides are zero: a flat collider 3 wide and 0 high still has a box.
  if (r.w <= 0 && r.h <= 0) return std::nullopt;
  return Box{r.x, r.y, r.x + r.w, r.y + r.h};
}

// Where a switched-off box would stand: a player still sees the spikes of a trap that is
// down, though they cannot hurt yet.
std::optional<Box> IdleBoxOf(const Collider2D& c) {
  const auto* box = dynamic_cast<const BoxCollider2D*>(&c);
  if (!box || c.enabled() || !c.gameObject().activeInHierarchy()) return std::nullopt;
  // Starts inside out, so the first corner sets all four edges. Going through the corners rather
  // than the size covers rotation: a 2 by 2 box turned by 45 degrees comes out about 2.83 wide.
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
  // With no main camera the view is the single point (0, 0), and only things touching that point
  // are listed.
  if (!cam) return {0, 0, 0, 0};
  Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (float u : {0.f, 1.f})
    for (float v : {0.f, 1.f}) {
      const Vec3 p = cam->ViewportToWorldPoint({u, v, 0});
      box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    }
  return box;
}

// The class a player would name the thing by: the owner's first game class with state to
// show, else the owner's name. The owner carries the body, or else is the collider's object.
std::string KindOf(const Collider2D& c) {
  const Rigidbody2D* body = c.attachedRigidbody();
  const GameObject& owner = body ? body->gameObject() : c.gameObject();
  for (const auto& component : owner.components())
    if (StateDump::IsGameClass(*component) && StateDump::WritesState(*component))
      return component->className();
  return owner.name();
}

// The search starts at the object itself and stops at the nearest floor; nullptr when nothing up
// to the root is one.
const GameObject* FloorOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().CompareTag(Tags::Floor)) return &t->gameObject();
  return nullptr;
}

// Looks at direct children only; a trigger nested deeper does not make the piece one-way.
bool HasOneWayTrigger(const GameObject& piece) {
  for (const Transform* child : piece.transform().children())
    if (child->gameObject().CompareTag(Tags::OneWayTrigger)) return true;
  return false;
}

// The stretches of [from, to] that no piece covers.
json Gaps(std::vector<std::pair<float, float>> covered, float from, float to) {
  // Sorted by start, the spans can be swept once, with x as the end of what is covered so far.
  // From 0 to 10 with spans (1, 4) and (3, 6), the gaps are [0, 1] and [6, 10]. With no spans the
  // whole stretch is one gap.
  std::sort(covered.begin(), covered.end());
  json gaps = json::array();
  float x = from;
  for (const auto& [a, b] : covered) {
    // The 0.01 tolerance keeps hairline seams between pieces from showing as gaps, and min() cuts
    // a gap off at the end of the stretch.
    if (a > x + 0.01f && x < to) gaps.push_back({Round(x), Round(std::min(a, to))});
    // A span may end inside an earlier, longer one, so x must never move back.
    x = std::max(x, b);
  }
  if (x < to - 0.01f) gaps.push_back({Round(x), Round(to)});
  return gaps;
}

// The list an item of this tag goes to, or nullptr when a player has no reason to watch it.
const char* ListOf(Tag tag) {
  if (tag == Tags::Enemy) return "enemies";
  if (tag == Tags::Hazard || tag == Tags::DeathTrigger) return "hazards";
  if (tag == Tags::Coin || tag == Tags::BounceCoin) return "coinItems";
  if (tag == Tags::Breakable || tag == Tags::RepeatBrick || tag == Tags::DonkeyCannon ||
      tag == Tags::Weightless || tag == Tags::BossHitPoint)
    return "props";
  if (tag == Tags::Untagged) return "walls";  // only its solid colliders, see below
  return nullptr;
}

// Only the topmost ancestor's tag decides, so a part at any depth below the player counts.
bool PartOfThePlayer(const GameObject& object) {
  const Transform* t = &object.transform();
  while (t->parent()) t = t->parent();
  return t->gameObject().CompareTag(Tags::Player);
}

// Sorts the scene in one pass: floors are noted as they come and ground pieces join them, while
// other items go to one of five lists. Those lists exist from the start, so each is written even
// when empty.
void WriteWorld(const Scene& scene, const Box& view, json& root) {
  struct FloorView {
    const GameObject* floor;
    json pieces = json::array();
    std::vector<std::pair<float, float>> base;  // the pieces' spans at the floor's base
  };
  std::vector<FloorView> floors;
  json lists = {{"enemies", json::array()}, {"hazards", json::array()}, {"coinItems", json::array()},
                {"props", json::array()}, {"walls", json::array()}};
  for (const auto& object : scene.objects()) {
    if (object->pendingRemoval() || !object->activeInHierarchy()) continue;
    if (object->CompareTag(Tags::Floor)) {
      floors.push_back({object.get(), json::array(), {}});
      continue;
    }
    const Tag tag = object->tag();
    const bool piece = tag == Tags::Ground || tag == Tags::BreakableGround;
    const char* list = piece ? nullptr : ListOf(tag);
    if (!piece && !list) continue;
    for (const Collider2D* collider : object->GetComponents<Collider2D>()) {
      std::optional<Box> box = BoxOf(*collider);
      // Settled before the idle box is tried, since after that a box no longer means the collider
      // is on.
      const bool armed = box.has_value();
      if (!box && (tag == Tags::Hazard || tag == Tags::Enemy)) box = IdleBoxOf(*collider);
      if (!box || !box->Overlaps(view)) continue;
      const bool wall = list && std::string_view(list) == "walls";
      if (wall && (collider->isTrigger() || !armed || PartOfThePlayer(*object))) continue;
      if (list) {
        // One item per collider: an object with two colliders in view appears twice under the same
        // id.
        json item = {{"id", object->instanceId()}, {"kind", KindOf(*collider)}, {"tag", std::string(tag.name())},
                     {"box", box->ToJson()}};
        // Written only when false; an item without the key is armed.
        if (!armed) item["armed"] = false;
        // Which way a turned thing points (a cannon's barrel): shown only when it is turned.
        const double rot = Round(object->transform().rotationZ());
        if (rot != 0) item["rot"] = rot;
        lists[list].push_back(std::move(item));
        continue;
      }
      if (collider->isTrigger()) continue;
      const GameObject* floor = FloorOf(*object);
      auto it = std::find_if(floors.begin(), floors.end(), [&](const FloorView& f) { return f.floor == floor; });
      // This also drops a piece with no floor above it, as no entry holds nullptr, so floor can be
      // dereferenced below.
      if (it == floors.end()) continue;  // a floor's pieces come after the floor itself
      it->pieces.push_back({{"id", object->instanceId()}, {"tag", std::string(tag.name())},
                            {"box", box->ToJson()}, {"oneWay", HasOneWayTrigger(*object)}});
      const float baseY = floor->transform().position().y;
      // Only pieces whose y1 lies within 0.5 of the floor's own y close a gap. For a floor at 10,
      // a piece with y1 at 10.3 counts and one at 11 does not, so a raised ledge cannot hide a
      // hole beneath it.
      if (std::abs(box->y1 - baseY) < 0.5f) it->base.emplace_back(box->x0, box->x1);
    }
  }
  json floorList = json::array();
  for (FloorView& f : floors) {
    if (f.pieces.empty()) continue;  // nothing of it in view
    floorList.push_back({{"id", f.floor->instanceId()}, {"kind", f.floor->name()},
                         {"y", Round(f.floor->transform().position().y)}, {"pieces", std::move(f.pieces)},
                         {"gaps", Gaps(std::move(f.base), view.x0, view.x1)}});
  }
  root["floors"] = std::move(floorList);
  for (auto& [name, items] : lists.items()) root[name] = std::move(items);
}

// The panel a control belongs to: the nearest object above it with a canvas group, else its
// canvas.
std::string PanelOf(const GameObject& control) {
  // The walk begins at the parent, so a canvas group on the control itself is not its panel.
  // Without a group above, the outermost canvas wins, as each one found replaces the last.
  const GameObject* canvas = nullptr;
  for (const Transform* t = control.transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<CanvasGroup>()) return t->gameObject().name();
    if (t->gameObject().GetComponent<Canvas>()) canvas = &t->gameObject();
  }
  return canvas ? canvas->name() : "";
}

// Unlike PanelOf, this starts at the object itself and returns the nearest canvas.
const Canvas* CanvasOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

void WriteControls(const Scene& scene, json& root) {
  const UISystem* ui = UISystem::current();
  const std::vector<Canvas*> canvases = Canvas::ScreenCanvasesTopFirst();
  json controls = json::array();
  std::string panel;
  // One past the last index, so the first control listed always sets the panel. With 3 canvases,
  // controls on canvases 1, 2 and 0 in turn move it from 3 to 1, leave it, then move it to 0. On
  // equal canvases the earlier control keeps it.
  size_t topmost = canvases.size();
  for (const auto& object : scene.objects()) {
    if (object->pendingRemoval()) continue;
    const Button* button = object->GetComponent<Button>();
    if (!button || !button->IsInteractable() || !ui) continue;
    const Canvas* canvas = CanvasOf(*object);
    const auto order = std::find(canvases.begin(), canvases.end(), canvas);
    if (order == canvases.end()) continue;  // not on a screen-space canvas: nothing to touch
    const std::optional<Vec2> centre = ui->ScreenCenterOf(*object);
    // Only what a touch on its centre would press: a panel on top hides the controls under it.
    if (!centre || ui->ButtonAt(*centre) != button) continue;
    const std::string in = PanelOf(*object);
    if (size_t(order - canvases.begin()) < topmost) {
      topmost = size_t(order - canvases.begin());
      panel = in;
    }
    controls.push_back({{"name", object->name()}, {"panel", in}, {"x", Round(centre->x)}, {"y", Round(centre->y)}});
  }
  root["panel"] = panel;
  root["controls"] = std::move(controls);
}

}  // namespace

// False only when the input ends before a single byte is read: an empty line is still a line, and
// so is a last one without a newline.
bool Agent::ReadLine(std::istream& in, std::string& text) {
  text.clear();
  bool any = false;
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    any = true;
    if (c == '\n') return true;
    // Stops storing at kMaxLine + 1 bytes but goes on reading, so memory stays bounded and the
    // next call starts on the next line.
    if (text.size() <= kMaxLine) text.push_back(char(c));
  }
  return any;
}

// All or nothing: one bad event discards the good ones before it and returns nullopt with error
// set. A blank line is valid and gives an empty list, a frame without new touches.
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
    // A trailing separator is refused too: after "x;" the rest is empty and the loop runs once
    // more.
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

std::string Agent::ViewJson(Engine& engine, long frame, const Facts& facts) {
  // The ordered JSON type keeps keys in the order they are added, so frame and scene come first on
  // each line.
  json root;
  root["frame"] = frame;
  root["scene"] = engine.scene().name();
  if (facts) StateDump::FieldsInto(facts, root);
  const Box view = ViewBox();
  root["view"] = view.ToJson();
  WriteWorld(engine.scene(), view, root);
  WriteControls(engine.scene(), root);
  // Without an indent argument dump() writes no line breaks, which keeps one view to one line. It
  // throws on text that is not valid UTF-8, so object names must be.
  return root.dump();
}

}  // namespace sky
