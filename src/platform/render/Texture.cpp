/*
 * Decodes image files into tightly packed 0xRRGGBBAA pixels in memory and wraps pixels in shared
 * textures. Load ends in FromPixels, which fixes the pixel count and works out the opaque flag
 * that drawing uses to skip blending. The destructor gives a GPU copy back through gpuRelease when
 * both handle and callback are set.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

namespace sky {

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Warn("could not load the image " + path + " (" + IMG_GetError() + ")");
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Warn("could not convert the image " + path);
    return nullptr;
  }
  std::vector<uint32_t> pixels(size_t(rgba->w) * size_t(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one by one because the pitch, which is in bytes, may be larger than the
    // width times 4.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
    std::copy(row, row + rgba->w, pixels.begin() + ptrdiff_t(y) * rgba->w);
  }
  SDL_UnlockSurface(rgba);
  auto tex = FromPixels(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  tex->path_ = path;
  return tex;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint32_t> rgba) {
  std::shared_ptr<Texture> tex(new Texture());
  tex->width_ = width;
  tex->height_ = height;
  tex->pixels_ = std::move(rgba);
  // Cuts or zero-fills the data to exactly width times height, which the index in PixelAt relies
  // on.
  tex->pixels_.resize(size_t(width) * size_t(height));
  // all_of is true for an empty range, hence the separate test. A single alpha of 0xFE is enough
  // to make the texture not opaque.
  tex->opaque_ = !tex->pixels_.empty() &&
                 std::all_of(tex->pixels_.begin(), tex->pixels_.end(), [](uint32_t p) { return (p & 0xffu) == 0xffu; });
  return tex;
}

Texture::~Texture() {
  if (gpuHandle && gpuRelease) gpuRelease(gpuHandle);
}

uint32_t Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

Sprite Sprite::Whole(std::shared_ptr<Texture> tex, float pixelsPerUnit, Vec2 pivot) {
  Sprite s;
  if (tex) s.rect = {0, 0, float(tex->width()), float(tex->height())};
  // Moved only after the size was read, since the move leaves tex null.
  s.texture = std::move(tex);
  s.pixelsPerUnit = pixelsPerUnit;
  s.pivot = pivot;
  return s;
}

}  // namespace sky
