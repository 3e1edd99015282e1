/*
 * Stands in for the real renderer so that a test can look at what an effect asked to draw. World
 * triangle batches are copied into a list, world sprites are just counted, and screen drawing is
 * ignored.
 */
#pragma once
// A Graphics that keeps every world draw call, for the effect and animation tests.
#include <vector>

#include "platform/render/Graphics.h"

class FxRecordingGraphics : public sky::Graphics {
 public:
  struct Triangles {
    // A copy, so the batch can be checked even if the caller reuses its buffer.
    std::vector<sky::Vertex> vertices;
    // Borrowed pointer: valid only as long as the caller's texture lives.
    const sky::Texture* texture;
  };
  std::vector<Triangles> triangles;
  int sprites = 0;

  void DrawSprite(const sky::Sprite&, const sky::Transform::Affine&, sky::Color, bool, bool) override { ++sprites; }
  void DrawTriangles(const std::vector<sky::Vertex>& vertices, const sky::Texture* texture) override {
    triangles.push_back({vertices, texture});
  }
  void DrawSpriteScreen(const sky::Sprite&, sky::Rect, sky::Color, sky::Rect, float, bool) override {}
  void FillRectScreen(sky::Rect, sky::Color) override {}
  void DrawTrianglesScreen(const std::vector<sky::Vertex>&, const sky::Texture*) override {}
  void DrawText(std::string_view, sky::Vec2, float, sky::Color, sky::TextAlign, float, sky::Color) override {}
  sky::Vec2 MeasureText(std::string_view, float) override { return {}; }
  sky::Vec2 WorldToScreen(sky::Vec2 world) const override { return world; }
};
