#pragma once
// Part of the render module's inside (it names SDL types): nothing outside the module sees it.
// TextureUploader: one renderer's copies of textures. A texture is copied to the renderer the
// first time it is drawn and the copy is kept on the texture (Texture::gpuHandle) until the
// texture or this uploader goes, whichever is first. A texture last drawn by another
// renderer is copied again.
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace sky {

class Texture;

class TextureUploader {
 public:
  explicit TextureUploader(SDL_Renderer* renderer) : renderer_(renderer) {}
  // Releases every copy and clears the renderer data of the textures that are still alive.
  ~TextureUploader();
  TextureUploader(const TextureUploader&) = delete;
  TextureUploader& operator=(const TextureUploader&) = delete;

  // The renderer's copy of `texture` (nearest-neighbour, alpha blended); nullptr when it
  // cannot be made (logged once per texture).
  SDL_Texture* Get(const Texture& texture);
  // Textures copied and still alive.
  int count() const { return int(uploads_.size()); }

 private:
  struct Upload;
  static void Release(void* handle);

  SDL_Renderer* renderer_;
  std::unordered_set<Upload*> uploads_;
};

}  // namespace sky
