#pragma once
// MenuManager: the front end of the game scene, on the scene object "menuManager". It is the
// component the scene wires and the buttons call; the work is done by its parts, each
// handed the fields it uses:
//   MenuPanels      which panel is up and the cross-fades (PanelHistory: the "back" list)
//   RunHandOver     the fades from the menu into a run and from a run back to a reload
//   MenuFigures     coin moves, the coin and score texts, the floating coin text, the shake
//   CharacterShop   the character grid, selecting and buying characters, the skins
//   MenuStore       the coin store's prices and purchases
//   VideoReward     the rewarded video's button and reward
//   PrivacyPage     the privacy page and the first consent panel
//   ServiceButtons  the share, leaderboard and link buttons
// What stays here: start-up and removal, Play (which starts a run here or reloads for the
// next), the link the run manager uses, the menu's music and the dump.
//
// Every run plays in a freshly loaded scene: the menu never fades back in; a finished run
// reloads "levelScene", and Play after a run reloads it with "gameStarted" saved as 1, which
// starts the next run on the new scene's first frame.
//
// Globals it still reaches, each for a reason: transistionCanvas::instance (the cover is
// kept across scene loads, so no scene can hand it over); Engine::current() (the one app
// frame of the process: quitting, and --play's one-time start); BestReplay (the process's
// best recording).
#include <functional>
#include <string>
#include <vector>

#include "menus/CharacterData.h"
#include "menus/CharacterShop.h"
#include "menus/MenuFigures.h"
#include "menus/MenuPanels.h"
#include "menus/MenuServices.h"
#include "menus/MenuStore.h"
#include "menus/PrivacyPage.h"
#include "menus/RunHandOver.h"
#include "menus/ServiceButtons.h"
#include "menus/VideoReward.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vec2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/CoinLedger.h"
#include "run/FrontEndLink.h"
#include "run/VideoAdLink.h"

class pcControl;
class soundManager;
class CharacterSelectWidget;
class CharacterPurchaseQuestion;
class RecordsPanel;

class MenuManager : public sky::Component {
 public:
  // --- Panels ---
  sky::Ref<sky::CanvasGroup> currentCanvasGroup;  // the panel on show; the run manager writes the game-over panel
  std::vector<sky::Ref<sky::CanvasGroup>> historyStack;  // panels to go back to, oldest first
  sky::Ref<sky::CanvasGroup> mainMenuGroup;
  sky::Ref<sky::CanvasGroup> InGameGroup;
  sky::Ref<sky::CanvasGroup> gameOverGroup;  // faded in while a finished run returns to the menu
  sky::Ref<sky::GameObject> mainMenuPanel;   // hidden when the main menu has faded out
  sky::Ref<pcControl> pcScript;
  bool gameStarted = false;                  // a run has been started in this scene

  // --- Displays ---
  sky::Ref<sky::Text> coinsText, coinsTextStore, coinsTextIAP;
  sky::Ref<sky::Text> highScoreText, lastScoreText;
  sky::Ref<sky::Text> fctText;
  sky::Ref<sky::CanvasGroup> fctTextGroup;
  sky::Ref<sky::RectTransform> fctTextTransform;

  // --- The privacy page ---
  sky::Ref<sky::CanvasGroup> privPanel;
  sky::Ref<sky::GameObject> agree, withdraw, backbutton;
  sky::Ref<sky::Text> gp1price, gp2price, gp3price;  // the coin store's three prices
  sky::Ref<sky::GameObject> shareButton, shareCancelButton;

  // --- The character shop ---
  sky::Ref<sky::Image> currPlayerBody, deathPlayerBody;  // the selected character's body
  std::vector<CharacterData> _characterData;              // every character, in any order
  sky::Template _characterSelectWidget;                    // the grid cell
  sky::Ref<sky::GameObject> _gridRoot;
  sky::Template CharacterUnlockedCelebration;
  sky::Ref<CharacterPurchaseQuestion> purchaseQuestion;  // asks before a purchase
  sky::Ref<RecordsPanel> records;                        // the best runs and the achievements
  sky::Ref<sky::Image> shopButtonPortrait;                // the selected character, on the menu's shop button
  sky::Template _shareScreen;
  sky::Template _privacyCanvas;  // the first consent panel

  // --- Music: the menu's loop, and the run's from Play on (both under the sound switch), by
  // clip name; each loop is synthesised the first time it plays and kept for the process ---
  sky::Ref<sky::AudioSource> musicSource;
  std::string musicMenu = "musicMenu", musicRun = "musicRun";

  // The panel history's back control, shown on every panel but the main menu; the video
  // button, whose look follows the advert's readiness (UpdateAdButton every 2 s in the menu).
  sky::Ref<sky::GameObject> panelBackButton;
  sky::Ref<sky::GameObject> adButton;
  // Plays the best run's recording back (BestReplay); shown only when there is one.
  sky::Ref<sky::GameObject> replayButton;

  // The services above the menus, as the scene wires them.
  MenuServices services;
  VideoAdLink ads;
  // The run's own panel on show (the pause menu, the game-over panel; "" for none), for the
  // dump; set by the scene.
  std::function<std::string()> runPanel;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // What the run manager reaches of this class (its game-over panel, its way back).
  FrontEndLink LinkForRun();

  // Panels
  void StartFadeTransition(sky::Ref<sky::CanvasGroup> canvasToFadeIn);
  // Back one panel: to the last one the history holds, or to the main menu when it holds
  // none and another panel is on show.
  void BackFadeTransition();
  // Which panel is current, by its object's name ("" for none), for the dump.
  std::string CurrentPanelName() const;

  // A run
  void Play();
  void NewStart();
  void StartOver();
  void Load();
  sky::Coroutine FadeDelay();

  // Coins and scores
  // `why` books the move in the coin ledger.
  void GainCoins(int amount, CoinLedger::Entry why = CoinLedger::Entry::Video);
  void LoseCoins(int amount, CoinLedger::Entry why = CoinLedger::Entry::Revive);
  void SetMenuFCT(sky::Vec2 pos, int p);
  void SetMenuFCTForAds(sky::Vec2 pos, int p);
  void SetCoinsDisplay(int amount);
  void SetHighScoreDisplay(int amount);

  // Buttons
  void HideButtons(bool hide);
  void ShareScreenShot();
  void ShowShareScreen();
  void ShowGameCenter();
  // The best runs (the leaderboard button), and from there the achievements; each filled anew.
  void ShowRecords();
  void ShowAchievements();
  void toggleSound();
  // Opens a link; when no browser can, an alert says so (LinkNotOpened) with the address.
  void GoToWebsite(const std::string& website);
  static std::string LinkNotOpened(const std::string& address);
  void CloseApp();
  void ShowBestReplay();

  // The character shop (CharacterShop)
  void InitializeCharacterSelect();
  // Selects an owned character; for a locked one asks before buying it (purchaseQuestion), or
  // says how many coins are missing.
  void SetSkin(const std::string& name, int price, CharacterSelectWidget* characterSelectWidget);
  // The purchase itself, once the player said yes: takes the coins, unlocks, selects, celebrates.
  void BuyCharacter(const std::string& name, int price, CharacterSelectWidget* characterSelectWidget);
  void UpdateSkin(const std::string& name);
  const std::vector<sky::Sprite>& skin() const { return shop_.skin(); }
  bool shakingCoins() const { return figures_.shaking(); }

  // The coin store (MenuStore), the rewarded video (VideoReward) and the privacy page
  // (PrivacyPage)
  void RequestPrices();
  void SetPrices(const std::string& product, const std::string& price);
  void GetPurchase(const std::string& product);
  void PlayVideoAd(sky::Ref<sky::Button> button);
  void GetAdReward(int amount);
  void UpdateAdButton(sky::GameObject& button);
  void RegisterForAdWatch();
  void UnregisterAdwatch();
  void FirstPrivacyPanel();
  void PrivacyPolicy();
  void Consent();
  void WithdrawConsent();

  void WriteState(sky::StateWriter& out) const override;

 private:
  void PlayMusic(const std::string& clip);

  sky::Ref<soundManager> soundScript;
  long coinsMoved_ = 0;  // the listener to the coin total

  // The parts, each bound to the fields above that it uses.
  MenuPanels panels_{*this, currentCanvasGroup, mainMenuGroup, historyStack};
  RunHandOver handOver_{*this, {mainMenuGroup, mainMenuPanel, InGameGroup, gameOverGroup}};
  MenuFigures figures_{*this, {coinsText, coinsTextStore, coinsTextIAP, highScoreText, lastScoreText, fctText,
                               fctTextGroup, fctTextTransform}};
  CharacterShop shop_{*this, figures_,
                      {_characterData, _characterSelectWidget, _gridRoot, CharacterUnlockedCelebration,
                       purchaseQuestion, pcScript, currPlayerBody, deathPlayerBody, shopButtonPortrait, soundScript,
                       services}};
  MenuStore store_{{gp1price, gp2price, gp3price, soundScript, services}};
  VideoReward video_{ads, services, figures_};
  PrivacyPage privacy_{panels_, {privPanel, agree, withdraw, backbutton, _privacyCanvas}};
  ServiceButtons buttons_{services};
};
