#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Resources.h"
#include "platform/render/ScreenOverlays.h"
#include "platform/render/Texture.h"
#include "platform/render/internal/FontCache.h"
#include "platform/render/internal/SdlGraphics.h"
#include "platform/render/internal/TextureUploader.h"

namespace sky {
namespace {
RenderSystem* gCurrent = nullptr;
// The window's icon, under the asset root (drawn by tools/art like every sprite).
constexpr const char* kIconFile = "icon.png";

uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

struct RenderSystem::Impl {
  Config config;
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Surface* target = nullptr;  // the off-screen frame
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextureUploader> textures;
  std::unique_ptr<FontCache> fonts;
  std::unique_ptr<SdlGraphics> graphics;

  bool OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Warn(std::string("no window: the video system did not start (") + SDL_GetError() + ")");
      return false;
    }
    videoStarted = true;
    // Start as large as the display allows, keeping the screen's shape.
    float scale = 1.f;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
      scale = std::min({1.f, 0.9f * float(usable.w) / float(config.width), 0.9f * float(usable.h) / float(config.height)});
    const int w = std::max(1, int(float(config.width) * scale)), h = std::max(1, int(float(config.height) * scale));
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE);
    if (!window) {
      Log::Warn(std::string("no window: ") + SDL_GetError());
      return false;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
      Log::Warn(std::string("no renderer for the window: ") + SDL_GetError());
      return false;
    }
    SDL_RenderSetLogicalSize(renderer, config.width, config.height);
    SetWindowIcon();
    return true;
  }

  // The game's icon on the window (and in the task bar); a missing file costs only the icon.
  void SetWindowIcon() {
    SDL_Surface* icon = IMG_Load(Resources::Path(kIconFile).c_str());
    if (!icon) {
      Log::Warn(std::string("no window icon: ") + IMG_GetError());
      return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }

  bool OpenOffscreen() {
    target = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target) renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
      Log::Warn(std::string("no off-screen target: ") + SDL_GetError());
      return false;
    }
    return true;
  }

  void Close() {
    graphics.reset();
    fonts.reset();
    textures.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (target) SDL_FreeSurface(target);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    renderer = nullptr;
    window = nullptr;
    target = nullptr;
    videoStarted = false;
  }
};

RenderSystem::RenderSystem() : impl_(std::make_unique<Impl>()) { gCurrent = this; }

RenderSystem::~RenderSystem() {
  impl_->Close();
  if (gCurrent == this) gCurrent = nullptr;
}

RenderSystem* RenderSystem::current() { return gCurrent; }

bool RenderSystem::Init(const Config& config) {
  impl_->Close();
  impl_->config = config;
  // Pixel art stays crisp however the window scales it.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (!(config.window ? impl_->OpenWindow() : impl_->OpenOffscreen())) {
    impl_->Close();
    return false;
  }
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
  impl_->textures = std::make_unique<TextureUploader>(impl_->renderer);
  impl_->fonts = std::make_unique<FontCache>(impl_->renderer);
  impl_->graphics = std::make_unique<SdlGraphics>(impl_->renderer, *impl_->textures, *impl_->fonts);
  return true;
}

bool RenderSystem::ready() const { return impl_->renderer != nullptr; }
bool RenderSystem::windowed() const { return impl_->window != nullptr; }

void RenderSystem::DrawFrame() {
  SDL_Renderer* r = impl_->renderer;
  if (!r) return;
  Camera* camera = Camera::main();
  const Color bg = camera ? camera->backgroundColor : Camera::kDefaultBackground;
  if (impl_->window) {
    // Clearing covers the whole window: black bars first, then the screen's own background.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    const SDL_Rect screen{0, 0, impl_->config.width, impl_->config.height};
    SDL_RenderFillRect(r, &screen);
  } else {
    SDL_SetRenderDrawColor(r, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(r);
  }
  SdlGraphics& g = *impl_->graphics;
  g.SetView(camera ? camera->worldToScreen()
                   : Camera::WorldToScreen({0, 0}, 0, Camera::kDefaultOrthographicSize));
  for (Drawable* d : DrawList::Sorted()) d->Draw(g);
  ScreenOverlays::DrawAll(g);
  SDL_RenderFlush(r);
}

void RenderSystem::Present() {
  if (impl_->window && impl_->renderer) SDL_RenderPresent(impl_->renderer);
}

std::shared_ptr<Texture> RenderSystem::Capture() {
  SDL_Renderer* r = impl_->renderer;
  if (!r) return nullptr;
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(r, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return nullptr;
  // The read covers the letterboxed screen, which is at most the output; the buffer takes
  // the whole output so that rounding in the viewport can never overrun it.
  int w = ow, h = oh;
  if (impl_->window) {
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(r, &vp);
    SDL_RenderGetScale(r, &sx, &sy);
    w = std::clamp(int(std::floor(float(vp.w) * sx)), 1, ow);
    h = std::clamp(int(std::floor(float(vp.h) * sy)), 1, oh);
  }
  std::vector<uint32_t> buffer(size_t(ow) * size_t(oh));
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA8888, buffer.data(), ow * 4) != 0) {
    Log::Warn(std::string("could not read the frame back: ") + SDL_GetError());
    return nullptr;
  }
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    std::copy_n(buffer.begin() + ptrdiff_t(y) * ow, w, pixels.begin() + ptrdiff_t(y) * w);
  return Texture::FromPixels(w, h, std::move(pixels));
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  std::shared_ptr<Texture> frame = Capture();
  if (!frame) {
    Log::Warn("no screenshot written to " + path + ": there is no frame to read");
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame->pixels().data()),
                                                            frame->width(), frame->height(), 32,
                                                            frame->width() * 4, SDL_PIXELFORMAT_RGBA8888);
  const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Warn("could not write the screenshot " + path + " (" + SDL_GetError() + ")");
  if (surface) SDL_FreeSurface(surface);
  return ok;
}

Vec2 RenderSystem::NormalizedToLogical(Vec2 n) const {
  const float lw = float(impl_->config.width), lh = float(impl_->config.height);
  if (!impl_->window || !impl_->renderer) return {n.x * lw, n.y * lh};
  int ww = 0, wh = 0;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  float lx = 0, ly = 0;
  SDL_RenderWindowToLogical(impl_->renderer, int(n.x * float(ww)), int(n.y * float(wh)), &lx, &ly);
  return {lx, ly};
}

Graphics& RenderSystem::graphics() { return *impl_->graphics; }
FontCache& RenderSystem::fonts() { return *impl_->fonts; }
TextureUploader& RenderSystem::textures() { return *impl_->textures; }

}  // namespace sky
