#include "platform/agent/Agent.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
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

// The line is written as text straight away, in compact JSON: numbers as the JSON library
// prints them (its shortest round-trip form, "1.0" for a whole double), strings escaped as it
// escapes them.
class Line {
 public:
  explicit Line(std::string& out) : out_(out) {}
  Line& Raw(std::string_view text) {
    out_.append(text);
    return *this;
  }
  Line& Key(std::string_view key) {
    Str(key);
    out_.push_back(':');
    return *this;
  }
  Line& Str(std::string_view text) {
    out_.push_back('"');
    for (const char c : text) {
      switch (c) {
        case '"': out_.append("\\\""); break;
        case '\\': out_.append("\\\\"); break;
        case '\b': out_.append("\\b"); break;
        case '\f': out_.append("\\f"); break;
        case '\n': out_.append("\\n"); break;
        case '\r': out_.append("\\r"); break;
        case '\t': out_.append("\\t"); break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            char hex[7];
            std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(c));
            out_.append(hex);
          } else {
            out_.push_back(c);
          }
      }
    }
    out_.push_back('"');
    return *this;
  }
  Line& Int(long v) {
    char digits[24];
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
    return *this;
  }
  Line& Num(double v) {
    if (!std::isfinite(v)) return Raw("null");
    char digits[64];
    out_.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, v));
    return *this;
  }
  Line& Bool(bool v) { return Raw(v ? "true" : "false"); }
  // A comma before every element of a list but its first.
  Line& Next(bool& first) {
    if (!first) out_.push_back(',');
    first = false;
    return *this;
  }

 private:
  std::string& out_;
};

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
  void Write(Line& line) const {
    line.Raw("[").Num(Round(x0)).Raw(",").Num(Round(y0)).Raw(",").Num(Round(x1)).Raw(",").Num(Round(y1)).Raw("]");
  }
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
void WriteGaps(Line& line, std::vector<std::pair<float, float>>& covered, float from, float to) {
  std::sort(covered.begin(), covered.end());
  line.Raw("[");
  bool first = true;
  float x = from;
  for (const auto& [a, b] : covered) {
    if (a > x + 0.01f && x < to) line.Next(first).Raw("[").Num(Round(x)).Raw(",").Num(Round(std::min(a, to))).Raw("]");
    x = std::max(x, b);
  }
  if (x < to - 0.01f) line.Next(first).Raw("[").Num(Round(x)).Raw(",").Num(Round(to)).Raw("]");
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

void WriteWorld(const Scene& scene, const Box& view, Line& line) {
  struct FloorView {
    const GameObject* floor;
    std::string pieces;
    bool none = true;
    std::vector<std::pair<float, float>> base;  // the pieces' spans at the floor's base
  };
  // Kept from line to line: their room stays made.
  static thread_local std::vector<FloorView> floors;
  static thread_local std::array<std::string, kLists.size()> lists;
  floors.clear();
  for (std::string& list : lists) list.clear();
  std::array<bool, kLists.size()> none{};
  none.fill(true);
  for (const auto& object : scene.objects()) {
    if (object->pendingRemoval() || !object->activeInHierarchy()) continue;
    if (object->CompareTag(Tags::Floor)) {
      floors.push_back({object.get(), {}, true, {}});
      continue;
    }
    const Tag tag = object->tag();
    const bool piece = tag == Tags::Ground || tag == Tags::BreakableGround;
    const int list = piece ? -1 : ListOf(tag);
    if (!piece && list < 0) continue;
    for (const Collider2D* collider : object->GetComponents<Collider2D>()) {
      std::optional<Box> box = BoxOf(*collider);
      const bool armed = box.has_value();
      if (!box && (tag == Tags::Hazard || tag == Tags::Enemy)) box = IdleBoxOf(*collider);
      if (!box || !box->Overlaps(view)) continue;
      if (list == kWalls && (collider->isTrigger() || !armed || PartOfThePlayer(*object))) continue;
      if (list >= 0) {
        Line item(lists[size_t(list)]);
        item.Next(none[size_t(list)]).Raw("{").Key("id").Int(object->instanceId());
        item.Raw(",").Key("kind").Str(KindOf(*collider)).Raw(",").Key("tag").Str(tag.name()).Raw(",").Key("box");
        box->Write(item);
        if (!armed) item.Raw(",").Key("armed").Bool(false);
        // Which way a turned thing points (a cannon's barrel): shown only when it is turned.
        const double rot = Round(object->transform().rotationZ());
        if (rot != 0) item.Raw(",").Key("rot").Num(rot);
        item.Raw("}");
        continue;
      }
      if (collider->isTrigger()) continue;
      const GameObject* floor = FloorOf(*object);
      auto it = std::find_if(floors.begin(), floors.end(), [&](const FloorView& f) { return f.floor == floor; });
      if (it == floors.end()) continue;  // a floor's pieces come after the floor itself
      Line pieceLine(it->pieces);
      pieceLine.Next(it->none).Raw("{").Key("id").Int(object->instanceId()).Raw(",").Key("tag").Str(tag.name());
      pieceLine.Raw(",").Key("box");
      box->Write(pieceLine);
      pieceLine.Raw(",").Key("oneWay").Bool(HasOneWayTrigger(*object)).Raw("}");
      const float baseY = floor->transform().position().y;
      if (std::abs(box->y1 - baseY) < 0.5f) it->base.emplace_back(box->x0, box->x1);
    }
  }
  line.Raw(",").Key("floors").Raw("[");
  bool first = true;
  for (FloorView& f : floors) {
    if (f.none) continue;  // nothing of it in view
    line.Next(first).Raw("{").Key("id").Int(f.floor->instanceId()).Raw(",").Key("kind").Str(f.floor->name());
    line.Raw(",").Key("y").Num(Round(f.floor->transform().position().y));
    line.Raw(",").Key("pieces").Raw("[").Raw(f.pieces).Raw("]").Raw(",").Key("gaps");
    WriteGaps(line, f.base, view.x0, view.x1);
    line.Raw("}");
  }
  line.Raw("]");
  for (size_t i = 0; i < kLists.size(); ++i) line.Raw(",").Key(kLists[i]).Raw("[").Raw(lists[i]).Raw("]");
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

void WriteControls(const Scene& scene, Line& line) {
  const UISystem* ui = UISystem::current();
  const std::vector<Canvas*> canvases = Canvas::ScreenCanvasesTopFirst();
  static thread_local std::string controls;  // kept from line to line
  controls.clear();
  Line list(controls);
  bool first = true;
  std::string panel;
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
    list.Next(first).Raw("{").Key("name").Str(object->name()).Raw(",").Key("panel").Str(in);
    list.Raw(",").Key("x").Num(Round(centre->x)).Raw(",").Key("y").Num(Round(centre->y)).Raw("}");
  }
  line.Raw(",").Key("panel").Str(panel).Raw(",").Key("controls").Raw("[").Raw(controls).Raw("]");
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

std::string Agent::ViewJson(Engine& engine, long frame, const Facts& facts) {
  std::string out;
  out.reserve(8192);
  Line line(out);
  line.Raw("{").Key("frame").Int(frame).Raw(",").Key("scene").Str(engine.scene().name());
  if (facts) {
    json fields = json::object();
    StateDump::FieldsInto(facts, fields);
    if (!fields.empty()) {
      const std::string text = fields.dump();
      line.Raw(",").Raw(std::string_view(text).substr(1, text.size() - 2));
    }
  }
  const Box view = ViewBox();
  line.Raw(",").Key("view");
  view.Write(line);
  WriteWorld(engine.scene(), view, line);
  WriteControls(engine.scene(), line);
  line.Raw("}");
  return out;
}

}  // namespace sky
