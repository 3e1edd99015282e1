#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Resources.h"
#include "platform/render/ScreenOverlays.h"
#include "platform/render/Texture.h"
#include "platform/render/internal/FontCache.h"
#include "platform/render/internal/FrameStretch.h"
#include "platform/render/internal/SdlGraphics.h"
#include "platform/render/internal/TextureUploader.h"

namespace sky {
namespace {
RenderSystem* gCurrent = nullptr;
// The window's icon, under the asset root (drawn by tools/art like every sprite).
constexpr const char* kIconFile = "icon.png";

uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// glibc gives each block of 128 KB or more pages of its own, handed back when it is freed; but
// each such block freed (a music loop let go, a scaled copy or a decoded picture dropped) lifts
// that bound to its own size, and later blocks under the bound come from the heap, whose freed
// middle is not handed back. Depending on which was freed first, a run in a window held 6 MB
// more than the same run at another time (docs/performance.md, Memory). A fixed bound keeps
// the large buffers apart.
void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
}  // namespace

struct RenderSystem::Impl {
  Config config;
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Surface* target = nullptr;  // the frame, drawn by the software renderer (off-screen, or a window without a GPU)
  // A software window's frame: drawn straight into the window's own surface, at the top left
  // of the letterbox, while the window shows it at its size or larger (no second copy of it;
  // Present stretches it there in place), else into `own`.
  std::vector<uint32_t> own;
  SDL_Surface* drawnInto = nullptr;  // the window surface the target's pixels are in, or nullptr
  FrameStretch stretch;
  bool stretched = false;  // Present stretched the frame in place: the target holds the window's picture
  SDL_Texture* frame = nullptr;   // the frame on an accelerated window renderer
  SDL_Renderer* renderer = nullptr;
  bool vsync = false;
  std::string driver;
  std::unique_ptr<TextureUploader> textures;
  std::unique_ptr<FontCache> fonts;
  std::unique_ptr<SdlGraphics> graphics;

  bool OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Warn(std::string("no window: the video system did not start (") + SDL_GetError() + ")");
      return false;
    }
    videoStarted = true;
    // Open as large as the display's height allows, keeping the screen's shape (landscape
    // displays get a full-height portrait window with bars beside it).
    int w = config.width, h = config.height;
    SDL_Rect usable;
    const bool knowsDisplay = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (knowsDisplay) {
      const Letterbox::Size size = Letterbox::OpeningWindow(usable.w, usable.h, 0, 0, config.width, config.height);
      w = size.w;
      h = size.h;
    }
    // SKYCLIMB_WINDOW_SIZE=WxH opens the window at that size instead (for measuring a
    // letterboxed window without a window manager to resize it).
    if (const char* size = SDL_getenv("SKYCLIMB_WINDOW_SIZE")) {
      int sw = 0, sh = 0;
      if (SDL_sscanf(size, "%dx%d", &sw, &sh) == 2 && sw > 0 && sh > 0 && sw <= 16384 && sh <= 16384) {
        w = sw;
        h = sh;
      }
    }
#if defined(__EMSCRIPTEN__)
    // A page's canvas fills the space the page gives it, at the screen's own pixels.
    constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#else
    constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE;
#endif
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              kWindowFlags);
    if (!window) {
      Log::Warn(std::string("no window: ") + SDL_GetError());
      return false;
    }
    // A window manager's title bar and borders come on top of that: shrink to keep the whole
    // window on the display.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (knowsDisplay && !SDL_getenv("SKYCLIMB_WINDOW_SIZE") &&
        SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top + bottom + left + right > 0) {
      const Letterbox::Size size =
          Letterbox::OpeningWindow(usable.w, usable.h, left + right, top + bottom, config.width, config.height);
      SDL_SetWindowSize(window, size.w, size.h);
      SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    if (WantsAcceleration()) OpenAccelerated();
    if (!renderer) OpenSoftwareWindow();
    if (!renderer) {
      Log::Warn(std::string("no renderer for the window: ") + SDL_GetError());
      return false;
    }
    SetWindowIcon();
    Log::Info("drawing with the " + driver + " renderer" + (vsync ? ", paced by vsync" : ""));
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

  // A GPU renderer pays off only with a GPU behind it. Without a render node (no GPU, like
  // many virtual machines) OpenGL would be a software rasteriser: far dearer than SDL's own
  // software blitter, and slower to start. SDL_RENDER_DRIVER, when set, decides instead.
  static bool WantsAcceleration() {
    if (const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER); forced && *forced)
      return SDL_strcasecmp(forced, "software") != 0;
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    // With the error code passed, a missing directory gives an empty walk rather than an
    // exception. A render node is named like renderD128.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
      if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
  }

  // Whether the OpenGL behind `r` is a software rasteriser (llvmpipe and the like).
  static bool SoftwareOpenGL(SDL_Renderer* r) {
    SDL_RendererInfo info;
    // The prefix test takes in "opengles2" as well as "opengl". Other back ends have no GL
    // renderer string to ask for and count as hardware here.
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"})
      if (renderer.find(soft) != std::string::npos) return true;
    return false;
  }

  // Ends with renderer and frame both set or both null. A null renderer sends OpenWindow on to the
  // software path, so nothing half-made may stay behind.
  void OpenAccelerated() {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (renderer && !(forced && *forced) && SoftwareOpenGL(renderer)) {
      Log::Info("the OpenGL here is a software rasteriser: drawing with SDL's software renderer instead");
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
      return;
    }
    if (renderer)
      frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, config.width,
                                config.height);
    if (!frame) {
      if (renderer) SDL_DestroyRenderer(renderer);
      renderer = nullptr;
      return;
    }
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    // Vsync was only asked for above; the flags say whether the renderer has it.
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    driver = info.name ? info.name : "accelerated";
  }

  // The frame is drawn off-screen at the logical size in the window's own pixel format, then
  // copied (scaled) into the window's surface: no GPU, no OpenGL.
  void OpenSoftwareWindow() {
    // Else SDL would back the window's surface with an OpenGL texture: the rasteriser again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (surface && surface->format->BytesPerPixel == 4 && !SDL_ISPIXELFORMAT_INDEXED(surface->format->format))
      format = surface->format->format;
    target = SDL_CreateRGBSurfaceWithFormatFrom(nullptr, config.width, config.height, 32, config.width * 4, format);
    if (!target) return;
    SDL_SetSurfaceBlendMode(target, SDL_BLENDMODE_NONE);  // the frame is opaque: a plain copy
    AimSoftwareTarget();
    renderer = SDL_CreateSoftwareRenderer(target);
    driver = "software";
  }

  // Points the software window's frame at the window's surface, at the top left of where the
  // letterbox places it, when the window shows the frame at its size or larger in its pixel
  // format, else at `own`. Called before each frame is drawn, as a resize makes the window's
  // surface anew.
  void AimSoftwareTarget() {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_Rect box{};
    stretched = false;
    if (surface && surface->format->format == target->format->format && InPlaceBox(surface, box)) {
      target->pixels = static_cast<uint8_t*>(surface->pixels) + size_t(box.y) * size_t(surface->pitch) + size_t(box.x) * 4;
      target->pitch = surface->pitch;
      drawnInto = surface;
      own = {};
      return;
    }
    if (own.empty()) own.assign(size_t(target->w) * size_t(target->h), 0);
    target->pixels = own.data();
    target->pitch = target->w * 4;
    drawnInto = nullptr;
  }

  // The frame's place in `surface` (the letterbox), when the frame can be stretched there in place.
  bool InPlaceBox(SDL_Surface* surface, SDL_Rect& box) {
    const Letterbox fit = Letterbox::Fit(surface->w, surface->h, config.width, config.height);
    box = {fit.x(), fit.y(), fit.width(), fit.height()};
    return box.x >= 0 && box.y >= 0 && box.x + box.w <= surface->w && box.y + box.h <= surface->h &&
           stretch.StretchesInPlace(target->w, target->h, box);
  }

  // The bars around the letterbox: left and right, or top and bottom.
  static void FillBars(SDL_Surface* surface, const SDL_Rect& box) {
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const SDL_Rect bars[4] = {{0, 0, box.x, surface->h},
                              {box.x + box.w, 0, surface->w - box.x - box.w, surface->h},
                              {0, 0, surface->w, box.y},
                              {0, box.y + box.h, surface->w, surface->h - box.y - box.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }

  // Starts no video subsystem and makes no window, so this works without a display; Present then
  // does nothing.
  bool OpenOffscreen() {
    target = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target) renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
      Log::Warn(std::string("no off-screen target: ") + SDL_GetError());
      return false;
    }
    driver = "software";
    return true;
  }

  // The window's size in pixels, as the frame is placed in it.
  void WindowPixels(int& w, int& h) const {
    w = h = 0;
    if (frame) SDL_GetRendererOutputSize(renderer, &w, &h);
    else SDL_GetWindowSizeInPixels(window, &w, &h);
  }

  void PresentSoftware() {
    SDL_Surface* surface = SDL_GetWindowSurface(window);  // made anew after a resize
    if (drawnInto) {
      SDL_Rect box{};
      if (surface == drawnInto && InPlaceBox(surface, box) &&
          target->pixels == static_cast<uint8_t*>(surface->pixels) + size_t(box.y) * size_t(surface->pitch) +
                                size_t(box.x) * 4) {
        FillBars(surface, box);
        stretch.StretchInPlace(surface, target->w, target->h, box);  // the frame is drawn in it already
        stretched = box.w != target->w || box.h != target->h;
        SDL_UpdateWindowSurface(window);
        return;
      }
      AimSoftwareTarget();  // resized since the frame was drawn: that frame went with the old surface
      if (drawnInto) return;
    }
    if (!surface) return;
    const Letterbox fit = Letterbox::Fit(surface->w, surface->h, config.width, config.height);
    SDL_Rect dst{fit.x(), fit.y(), fit.width(), fit.height()};
    FillBars(surface, dst);
    if (dst.w == target->w && dst.h == target->h) SDL_BlitSurface(target, nullptr, surface, &dst);
    else SDL_BlitScaled(target, nullptr, surface, &dst);
    SDL_UpdateWindowSurface(window);
  }

  // The frame's pixels (0xRRGGBBAA) in `rect` read back from the window's picture once Present
  // has stretched it in place: each from the first window pixel that shows it.
  bool ReadShown(const SDL_Rect& rect, uint32_t* out) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_Rect box{};
    if (!surface || surface != drawnInto || !InPlaceBox(surface, box)) return false;
    const std::vector<int> cols = stretch.FirstShown(target->w, box.w, false);
    const std::vector<int> rows = stretch.FirstShown(target->h, box.h, true);
    std::vector<uint32_t> raw(size_t(rect.w));
    for (int y = 0; y < rect.h; ++y) {
      const int shownY = rows[size_t(rect.y + y)];
      if (shownY < 0) return false;
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          size_t(box.y + shownY) * size_t(surface->pitch)) + box.x;
      for (int x = 0; x < rect.w; ++x) {
        const int shownX = cols[size_t(rect.x + x)];
        if (shownX < 0) return false;
        raw[size_t(x)] = row[shownX];
      }
      SDL_ConvertPixels(rect.w, 1, surface->format->format, raw.data(), rect.w * 4, SDL_PIXELFORMAT_RGBA8888,
                        out + size_t(y) * size_t(rect.w), rect.w * 4);
    }
    return true;
  }

  void PresentAccelerated() {
    int w = 0, h = 0;
    // The window must be the target again before its size is asked for: with the frame still set,
    // SDL would give the frame's size and the clear would wipe the frame.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const Letterbox box = Letterbox::Fit(w, h, config.width, config.height);
    const SDL_Rect dst{box.x(), box.y(), box.width(), box.height()};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, frame, nullptr, &dst);
    SDL_RenderPresent(renderer);
  }

  void Close() {
    graphics.reset();
    fonts.reset();
    textures.reset();
    if (frame) SDL_DestroyTexture(frame);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (target) SDL_FreeSurface(target);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    frame = nullptr;
    renderer = nullptr;
    window = nullptr;
    target = nullptr;
    own = {};
    drawnInto = nullptr;
    stretched = false;
    videoStarted = false;
    vsync = false;
    driver.clear();
  }
};

RenderSystem::RenderSystem() : impl_(std::make_unique<Impl>()) { gCurrent = this; }

RenderSystem::~RenderSystem() {
  impl_->Close();
  // A newer system may have taken over as current; destroying an older one must not clear it.
  if (gCurrent == this) gCurrent = nullptr;
}

RenderSystem* RenderSystem::current() { return gCurrent; }

bool RenderSystem::Init(const Config& config) {
  KeepLargeBlocksApart();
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
  impl_->graphics = std::make_unique<SdlGraphics>(impl_->renderer, *impl_->textures, *impl_->fonts, impl_->target);
  return true;
}

bool RenderSystem::ready() const { return impl_->renderer != nullptr; }
bool RenderSystem::windowed() const { return impl_->window != nullptr; }

void RenderSystem::DrawFrame() {
  SDL_Renderer* r = impl_->renderer;
  if (!r) return;
  Camera* camera = Camera::main();
  const Color bg = camera ? camera->backgroundColor : Camera::kDefaultBackground;
  if (impl_->frame) SDL_SetRenderTarget(r, impl_->frame);
  else if (impl_->window) impl_->AimSoftwareTarget();
  SDL_SetRenderDrawColor(r, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  SDL_RenderClear(r);
  SdlGraphics& g = *impl_->graphics;
  g.SetView(camera ? camera->worldToScreen()
                   : Camera::WorldToScreen({0, 0}, 0, Camera::kDefaultOrthographicSize));
  ScreenOverlays::PrepareAll(g);  // before the world: what the UI will cover need not be drawn
  for (Drawable* d : DrawList::Sorted()) d->Draw(g);
  ScreenOverlays::DrawAll(g);
  SDL_RenderFlush(r);
  g.EndFrame();
}

void RenderSystem::Present() {
  if (!impl_->window || !impl_->renderer) return;
  if (impl_->frame) impl_->PresentAccelerated();
  else impl_->PresentSoftware();
}

bool RenderSystem::vsync() const { return impl_->vsync; }

int RenderSystem::displayRefreshRate() const {
  SDL_DisplayMode mode;
  // 0 means the rate is not known: there is no window, the query failed, or SDL has no figure for
  // the display.
  if (!impl_->window || SDL_GetWindowDisplayMode(impl_->window, &mode) != 0) return 0;
  return mode.refresh_rate;
}
const std::string& RenderSystem::driver() const { return impl_->driver; }

std::shared_ptr<Texture> RenderSystem::Capture() {
  SDL_Renderer* r = impl_->renderer;
  if (!r) return nullptr;
  // Every path draws the frame at the logical size (the window only scales it on Present).
  const int w = impl_->config.width, h = impl_->config.height;
  if (impl_->frame) SDL_SetRenderTarget(r, impl_->frame);
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  const SDL_Rect all{0, 0, w, h};
  // Once shown, a frame stretched in place is read back from the window's picture.
  const bool read = impl_->stretched ? impl_->ReadShown(all, pixels.data())
                                     : SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_RGBA8888, pixels.data(), w * 4) == 0;
  if (!read) {
    Log::Warn(std::string("could not read the frame back: ") + SDL_GetError());
    return nullptr;
  }
  return Texture::FromPixels(w, h, std::move(pixels));
}

uint32_t RenderSystem::PixelAt(int x, int y) {
  SDL_Renderer* r = impl_->renderer;
  if (!r || x < 0 || y < 0 || x >= impl_->config.width || y >= impl_->config.height) return 0;
  if (impl_->frame) SDL_SetRenderTarget(r, impl_->frame);
  uint32_t pixel = 0;
  const SDL_Rect one{x, y, 1, 1};
  if (impl_->stretched) return impl_->ReadShown(one, &pixel) ? pixel : 0;
  return SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA8888, &pixel, 4) == 0 ? pixel : 0;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  std::shared_ptr<Texture> frame = Capture();
  if (!frame) {
    Log::Warn("no screenshot written to " + path + ": there is no frame to read");
    return false;
  }
  // The surface borrows the texture's pixels, so frame must live until it is freed. SDL takes a
  // non-const pointer, but saving only reads.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame->pixels().data()),
                                                            frame->width(), frame->height(), 32,
                                                            frame->width() * 4, SDL_PIXELFORMAT_RGBA8888);
  const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Warn("could not write the screenshot " + path + " (" + SDL_GetError() + ")");
  if (surface) SDL_FreeSurface(surface);
  return ok;
}

Letterbox RenderSystem::letterbox() const {
  // Without a window the logical size stands in for it, which makes the map the identity. The fit
  // is worked out on each call, so a resize needs no notice here.
  int w = impl_->config.width, h = impl_->config.height;
  if (impl_->window && impl_->renderer) impl_->WindowPixels(w, h);
  return Letterbox::Fit(w, h, impl_->config.width, impl_->config.height);
}

Vec2 RenderSystem::NormalizedToLogical(Vec2 n) const { return letterbox().NormalizedToLogical(n); }

// These three dereference pointers that only a successful Init fills; calling Init again replaces
// the objects, so references must not be kept across it.
Graphics& RenderSystem::graphics() { return *impl_->graphics; }
FontCache& RenderSystem::fonts() { return *impl_->fonts; }
TextureUploader& RenderSystem::textures() { return *impl_->textures; }

}  // namespace sky
