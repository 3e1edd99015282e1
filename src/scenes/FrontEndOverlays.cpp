// The shop's character cell, the unlock celebration, the share screen and the transition
// overlay: templates spawned by the menu manager, and the overlay kept across scene loads.
#include "menus/CharacterSelectWidget.h"
#include "menus/CharacterUnlockScreen.h"
#include "menus/ShareScreen.h"
#include "menus/transistionCanvas.h"
#include "platform/core/Scene.h"
#include "platform/effects/Confetti.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ArtBorders.h"
#include "scenes/FrontEndKit.h"
#include "scenes/FrontEndParts.h"
#include "scenes/SceneKit.h"

using namespace sky;

namespace frontend {
namespace {

constexpr int kCelebrationOrder = 40;
constexpr int kOverlayOrder = 100;

// A full-screen canvas of its own at `order`, as the root of a spawned screen.
GameObject& ScreenRoot(GameObject& root, int order) {
  root.AddComponent<Canvas>().SetSortingOrder(order);
  return root;
}

// The character's figure from its eight parts, put together as the knight's rig puts the
// player together (art pixels × `scale`, about the figure's middle), in the rig's draw order;
// `figure` receives them in the slot order of the skin table. The far limbs are in shade.
void Figure(GameObject& parent, std::array<Ref<Image>, 8>& figure, Vec2 offset, float scale) {
  GameObject& holder = kit::Child(parent, "figure");
  kit::Place(holder, kCentre, offset, Vec2{12, 22} * scale);
  struct Part {
    int slot;  // 0 body, 1 hat, 2 armL, 3 armR, 4 handL, 5 handR, 6 legL, 7 legR
    Vec2 at, size;
    bool far;
  };
  const Part parts[] = {{2, {-2, 0}, {4, 6}, true},       {4, {-2, -3}, {4, 4}, true},   {6, {-1.5f, -8}, {5, 6}, true},
                        {7, {1.5f, -8}, {5, 6}, false},   {0, {0, -1.5f}, {10, 9}, false}, {1, {0.5f, 6.5f}, {11, 9}, false},
                        {3, {2, 0}, {4, 6}, false},       {5, {2, -3}, {4, 4}, false}};
  for (const Part& p : parts) {
    GameObject& o = kit::Child(holder, "part");
    kit::Place(o, kCentre, p.at * scale, p.size * scale);
    Image& img = o.AddComponent<Image>();
    if (p.far) img.color = Color(0.78f, 0.78f, 0.86f);
    figure[size_t(p.slot)] = img;
  }
}

// Confetti and sparkles over a whole celebration (its speed lines are left out: the
// confetti is its motion).
void Celebrate(GameObject& screen, uint32_t seed) {
  GameObject& o = kit::Child(screen, "confetti");
  o.AddComponent<RectTransform>().StretchToParent();
  Confetti& confetti = o.AddComponent<Confetti>();
  confetti.seed = seed;
}

}  // namespace

Template CharacterCell() {
  return Template("characterCell", [](GameObject& root) {
    // Three cells a row, laid out by their place in the grid (the template knows its index
    // from how many cells already stand beside it).
    const int index = root.transform().parent() ? root.transform().parent()->childCount() - 1 : 0;
    kit::Place(root, kTopLeft, {float(index % 3) * 200, -float(index / 3) * 250}, {188, 236});
    CharacterSelectWidget& cell = root.AddComponent<CharacterSelectWidget>();
    Image& frame = root.AddComponent<Image>();
    frame.border = kit::ArtBorder("UI/panel_frame.png");  // the cell's two looks share it
    frame.borderScale = 2;  // a finer frame than a panel's, leaving the cell's width to its name and price
    cell._buttonImage = frame;
    cell._button = root.AddComponent<Button>();
    cell._characterPortrait = *Picture(root, "portrait", "UI/panel.png", kTop, {0, -12}, {160, 160}).GetComponent<Image>();
    cell._characterNameText = Label(root, "name", "", 30, kBottom, {0, 12}, {180, 44});
    GameObject& overlay = kit::Child(root, "priceOverlay");
    overlay.AddComponent<RectTransform>().StretchToParent();
    overlay.AddComponent<Image>().color = Color::Hex(0x1b1530, 0.6f);
    Picture(overlay, "lock", "UI/lock.png", kCentre, {0, 40}, {56, 72});
    // The coin, then the price in the rest of the row: seven digits still fit.
    Picture(overlay, "coin", "UI/coin_icon.png", kCentre, {-66, -30}, {36, 36});
    cell._characterPrice = Label(overlay, "price", "0", 40, kCentre, {23, -30}, {134, 56}, kGold);
    cell._priceOverlay = overlay;
    GameObject& tick = Picture(root, "selectedMark", "UI/check.png", kTopRight, {-6, -6}, {56, 56});
    cell._selectedMark = tick;
  });
}

Template UnlockCelebration() {
  return Template("characterUnlocked", [](GameObject& root) {
    ScreenRoot(root, kCelebrationOrder);
    GameObject& screen = kit::Child(root, "screen");
    screen.AddComponent<RectTransform>().StretchToParent();
    // So dark that the shop behind cannot be read through it.
    screen.AddComponent<Image>().color = Color::Hex(0x1b1530, 0.96f);
    CharacterUnlockScreen& unlock = screen.AddComponent<CharacterUnlockScreen>();
    unlock._canvasGroup = screen.AddComponent<CanvasGroup>();
    Picture(screen, "rays", "UI/star_burst.png", kCentre, {0, 60}, {560, 560});
    Figure(screen, unlock.figure, {0, 60}, 14);
    Celebrate(screen, 7);
    Label(screen, "unlocked", "NEW CHARACTER!", 52, kCentre, {0, 420}, {640, 80}, kGold);
    unlock._nameText = Label(screen, "name", "", 64, kCentre, {0, -300}, {640, 90});
    Ref<CharacterUnlockScreen> u(unlock);
    WideButton(screen, "CelebrationClose", "Great!", "UI/button_wide_green.png", kBottom, {0, 120}, [u] {
      if (u) u->Close();
    });
  });
}

Template ShareScreenTemplate() {
  return Template("shareScreen", [](GameObject& root) {
    ScreenRoot(root, kCelebrationOrder);
    GameObject& screen = kit::Child(root, "screen");
    screen.AddComponent<RectTransform>().StretchToParent();
    screen.AddComponent<Image>().sprite = kit::SpriteOf("UI/splash_bg.png");
    ShareScreen& share = screen.AddComponent<ShareScreen>();
    Picture(screen, "logo", "UI/logo.png", kTop, {0, -120}, {524, 100});
    NewBestRibbon(screen, kTop, {0, -270});
    share._highScoreShareText = Label(screen, "highScoreShareText", "0", 120, kTop, {0, -400}, {600, 140}, kGold);
    Picture(screen, "rays", "UI/star_burst.png", kCentre, {0, -130}, {480, 480});
    Figure(screen, share.figure, {0, -130}, 12);
    Ref<ShareScreen> s(share);
    Button& shareButton = WideButton(screen, "ShareScreenShare", "Share", "UI/button_wide_green.png", kBottom,
                                     {-170, 110}, [s] {
                                       if (s) s->ShareScreenShot();
                                     }, {300, 112});
    Button& close = WideButton(screen, "ShareScreenClose", "Close", "UI/button_wide_red.png", kBottom, {170, 110},
                               [s] {
                                 if (s) s->Close();
                               }, {300, 112});
    share._shareButton = shareButton.gameObject();
    share._closeButton = close.gameObject();
  });
}

void BuildTransitionOverlay(Scene& scene) {
  GameObject& root = scene.CreateObject("transitionCanvas");
  root.AddComponent<Canvas>().SetSortingOrder(kOverlayOrder);
  transistionCanvas& overlay = root.AddComponent<transistionCanvas>();
  GameObject& cover = kit::Child(root, "fade");
  cover.AddComponent<RectTransform>().StretchToParent();
  Image& fade = cover.AddComponent<Image>();
  fade.color = Color(1, 1, 1, 0);
  fade.raycastTarget = false;
  overlay.fade = fade;
  overlay.fadeColor = Color::Hex(0x2b2250);  // the night sky behind the white flying figure
  GameObject& figure = kit::Child(root, "figure");
  overlay.movementTransform = kit::Place(figure, kCentre, {-520, 100}, {156, 288});
  figure.AddComponent<Image>().sprite = kit::SpriteOf("UI/transition_figure.png");
}

}  // namespace frontend
