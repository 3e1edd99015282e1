#pragma once
// Texture: the pixels of one image, loaded once (see Resources) and shared by every sprite
// cut from it. The pixels stay in memory; the renderer uploads them when first drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sky {

class Texture {
 public:
  // Loads a PNG file; nullptr (and one log line) when it cannot be read.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // Wraps RGBA8 pixels, row by row from the top (generated art, tests).
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint32_t> rgba);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& path() const { return path_; }
  // Pixel at (x, y) from the top left as 0xRRGGBBAA; 0 outside.
  uint32_t PixelAt(int x, int y) const;

  // All pixels, 0xRRGGBBAA, row-major from the top.
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  // Every pixel fully opaque: drawn untinted it needs no blending, a plain copy.
  bool opaque() const { return opaque_; }

  // Renderer-side data (the uploaded copy); set and released by the renderer only.
  void* gpuHandle = nullptr;
  void* gpuOwner = nullptr;
  void (*gpuRelease)(void* handle) = nullptr;

 private:
  Texture() = default;
  int width_ = 0, height_ = 0;
  std::string path_;
  std::vector<uint32_t> pixels_;
  bool opaque_ = false;
};

}  // namespace sky
