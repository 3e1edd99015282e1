#pragma once
// ScaledCopies: ready-scaled copies of sprite art, for SDL's software renderer. Stretching a
// sprite while blending it runs the blitter's slow per-pixel path every frame; the game's
// big layers (the sky, the mountains, the floor tiles, the buttons) are drawn at the same
// size frame after frame, so each is stretched once here and then blitted unscaled, which
// the blitter does fast. A copy is made only for art asked for at the same size in two frames
// running (art whose size animates is drawn directly); copies unused for a few seconds are
// dropped, and the copies kept stay under a fixed number of pixels. Art whose rows are all
// alike (a plain colour stretched into a panel, a bar, a sideways gradient) keeps only a strip
// of kStripRows rows, drawn one strip under another down the whole height: the same pixels
// from a fraction of the memory. A copy of art whose every pixel in the part is opaque (the
// plain middle and edges of a panel, a button's face) says so: drawn untinted it needs no
// blending, and the blitter copies its rows instead of mixing every pixel.
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace sky {

class Texture;

class ScaledCopies {
 public:
  explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  // A copy: the stretched art's first `rows` rows (all h of them, or a strip).
  struct Stretched {
    SDL_Texture* texture = nullptr;
    int rows = 0;
    bool opaque = false;  // every pixel fully opaque
    explicit operator bool() const { return texture != nullptr; }
  };
  // The part `src` (art pixels) of `texture` stretched nearest-neighbour to w x h, alpha
  // blended like the original; empty when it is not worth a copy (yet), or none can be made.
  Stretched Get(const std::shared_ptr<Texture>& texture, const SDL_Rect& src, int w, int h);
  // Draws a copy Get gave into `at` (whole pixels, at.w x at.h as asked), strip by strip.
  void Draw(const Stretched& copy, const SDL_Rect& at) const;
  // Call once a frame: drops the copies no frame has used for a while.
  void EndFrame();
  int count() const { return int(copies_.size()); }

  static constexpr long kMaxPixels = 2'000'000;  // about 8 MB of copies at most
  static constexpr int kKeepFrames = 180;        // unused this long: dropped
  static constexpr int kStripRows = 32;

 private:
  struct Wish {
    const Texture* key;
    int srcX, srcY, srcW, srcH, w, h;
    bool operator==(const Wish&) const = default;
  };
  struct Copy {
    std::weak_ptr<Texture> source;
    const Texture* key;
    int srcX, srcY, srcW, srcH;
    int w, h;
    int rows;  // of the copy: h, or kStripRows when every row is alike
    bool opaque;
    SDL_Texture* sdl;
    long lastUsed;
  };
  SDL_Texture* Make(const Texture& texture, const SDL_Rect& src, int w, int h);
  // Whether every row of `src` in `texture` holds the same pixels.
  static bool RowsAlike(const Texture& texture, const SDL_Rect& src);
  // Whether every pixel of `src` in `texture` is fully opaque.
  static bool PartOpaque(const Texture& texture, const SDL_Rect& src);
  void Drop(size_t index);

  SDL_Renderer* renderer_;
  std::vector<Copy> copies_;
  std::vector<Wish> askedLastFrame_, askedThisFrame_;  // misses, for copies worth making
  long pixels_ = 0;
  long frame_ = 0;
};

}  // namespace sky
