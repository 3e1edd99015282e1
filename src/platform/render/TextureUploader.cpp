/*
 * Copies a texture to one SDL renderer on its first draw and keeps a record that both the texture
 * and the uploader point to. Get answers from that record or builds it, Release ends a single
 * record, and the destructor ends the remaining ones.
 */
#include "platform/render/internal/TextureUploader.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace sky {

struct TextureUploader::Upload {
  SDL_Texture* sdl = nullptr;  // nullptr: the copy failed; do not try again every frame
  TextureUploader* owner = nullptr;
  Texture* source = nullptr;
};

// Clearing the three fields keeps a texture that outlives the uploader from calling Release on a
// deleted record.
TextureUploader::~TextureUploader() {
  for (Upload* u : uploads_) {
    if (u->sdl) SDL_DestroyTexture(u->sdl);
    u->source->gpuHandle = nullptr;
    u->source->gpuOwner = nullptr;
    u->source->gpuRelease = nullptr;
    delete u;
  }
}

void TextureUploader::Release(void* handle) {
  auto* u = static_cast<Upload*>(handle);
  u->owner->uploads_.erase(u);
  if (u->sdl) SDL_DestroyTexture(u->sdl);
  delete u;
}

SDL_Texture* TextureUploader::Get(const Texture& constTexture) {
  // The renderer data is a cache on the texture, not part of its value.
  auto& texture = const_cast<Texture&>(constTexture);
  if (texture.gpuOwner == this && texture.gpuHandle) return static_cast<Upload*>(texture.gpuHandle)->sdl;
  // A copy made by another uploader goes through its own release function, which takes it out of
  // that uploader's set before the fields are overwritten below.
  if (texture.gpuHandle && texture.gpuRelease) texture.gpuRelease(texture.gpuHandle);

  auto* u = new Upload{nullptr, this, &texture};
  // Registered before the steps that can fail: a failed texture keeps a record with a null sdl, so
  // the next Get returns nullptr early without logging again.
  uploads_.insert(u);
  texture.gpuHandle = u;
  texture.gpuOwner = this;
  texture.gpuRelease = &TextureUploader::Release;

  const int w = texture.width(), h = texture.height();
  const std::string name = texture.path().empty() ? "a generated texture" : texture.path();
  if (w <= 0 || h <= 0) {
    Log::Warn("cannot draw " + name + ": it has no pixels");
    return nullptr;
  }
  SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!sdl) {
    Log::Warn("cannot copy " + name + " to the renderer (" + SDL_GetError() + ")");
    return nullptr;
  }
  // ARGB is what both the software blitters and the GL renderer take without converting.
  std::vector<uint32_t> argb(size_t(w) * size_t(h));
  // The row length is in bytes, four per pixel. Conversion moves alpha to the front: 0xFF000080
  // becomes 0x80FF0000.
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA8888, texture.pixels().data(), w * 4, SDL_PIXELFORMAT_ARGB8888,
                    argb.data(), w * 4);
  SDL_UpdateTexture(sdl, nullptr, argb.data(), w * 4);
  SDL_SetTextureScaleMode(sdl, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  u->sdl = sdl;
  return sdl;
}

}  // namespace sky
