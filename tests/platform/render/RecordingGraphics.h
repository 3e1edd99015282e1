#pragma once
// RecordingGraphics: a Graphics that keeps every call instead of drawing, for tests of
// anything that draws. The camera is a plain 2D view: `pixelsPerUnit` logical pixels per
// world unit, world `cameraCenter` at the screen centre, y flipped.
#include <string>
#include <vector>

#include "platform/render/Graphics.h"

namespace skytest {

struct DrawCall {
  enum class Kind { Sprite, Triangles, SpriteScreen, FillRect, TrianglesScreen, Text } kind;
  explicit DrawCall(Kind k) : kind(k) {}
  sky::Rect dest;             // SpriteScreen, FillRect
  sky::Rect source;           // SpriteScreen
  sky::Color color;           // tint / fill / text colour
  float degrees = 0;          // SpriteScreen
  bool flipX = false;         // Sprite, SpriteScreen
  std::vector<sky::Vertex> vertices;  // Triangles, TrianglesScreen
  const sky::Texture* texture = nullptr;
  std::string text;           // Text
  sky::Vec2 anchor;           // Text
  float size = 0;             // Text
  sky::TextAlign align = sky::TextAlign::Left;
  float outlinePx = 0;
  sky::Color outline;
};

class RecordingGraphics : public sky::Graphics {
 public:
  float pixelsPerUnit = 14.4f;
  sky::Vec2 cameraCenter;
  std::vector<DrawCall> calls;

  void DrawSprite(const sky::Sprite&, const sky::Transform::Affine&, sky::Color tint, bool flipX, bool) override {
    DrawCall c{DrawCall::Kind::Sprite};
    c.color = tint;
    c.flipX = flipX;
    calls.push_back(c);
  }
  void DrawTriangles(const std::vector<sky::Vertex>& v, const sky::Texture* texture) override {
    DrawCall c{DrawCall::Kind::Triangles};
    c.vertices = v;
    c.texture = texture;
    calls.push_back(c);
  }
  void DrawSpriteScreen(const sky::Sprite&, sky::Rect dest, sky::Color tint, sky::Rect source, float degrees,
                        bool flipX) override {
    DrawCall c{DrawCall::Kind::SpriteScreen};
    c.dest = dest;
    c.color = tint;
    c.source = source;
    c.degrees = degrees;
    c.flipX = flipX;
    calls.push_back(c);
  }
  void FillRectScreen(sky::Rect dest, sky::Color color) override {
    DrawCall c{DrawCall::Kind::FillRect};
    c.dest = dest;
    c.color = color;
    calls.push_back(c);
  }
  void DrawTrianglesScreen(const std::vector<sky::Vertex>& v, const sky::Texture* texture) override {
    DrawCall c{DrawCall::Kind::TrianglesScreen};
    c.vertices = v;
    c.texture = texture;
    calls.push_back(c);
  }
  void DrawText(std::string_view text, sky::Vec2 anchor, float sizePx, sky::Color color, sky::TextAlign align,
                float outlinePx, sky::Color outline) override {
    DrawCall c{DrawCall::Kind::Text};
    c.text = std::string(text);
    c.anchor = anchor;
    c.size = sizePx;
    c.color = color;
    c.align = align;
    c.outlinePx = outlinePx;
    c.outline = outline;
    calls.push_back(c);
  }
  sky::Vec2 MeasureText(std::string_view text, float sizePx) override {
    return {0.5f * sizePx * float(text.size()), sizePx};
  }
  sky::Vec2 WorldToScreen(sky::Vec2 world) const override {
    return {360.f + (world.x - cameraCenter.x) * pixelsPerUnit, 640.f - (world.y - cameraCenter.y) * pixelsPerUnit};
  }

  // The recorded calls of one kind, in order.
  std::vector<DrawCall> Of(DrawCall::Kind kind) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }
};

}  // namespace skytest
