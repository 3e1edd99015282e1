/*
 * Joins the menu's parts and decides when the menu gives way to a run. Awake builds the shop grid;
 * Start fills the texts, subscribes to coins, store and video, and then may go straight into a
 * run. Play has two ways: the first run starts in this scene through NewStart, while a replay sets
 * a saved flag and reloads, and the new scene's Start reads that flag and plays. What Start
 * subscribes must be released again, by NewStart or OnDestroy. Most other methods pass the call on
 * to the part that does the work.
 */
#include "menus/MenuManager.h"

#include "menus/RecordsPanel.h"
#include "menus/transistionCanvas.h"
#include "platform/replay/BestReplay.h"
#include "platform/app/Engine.h"
#include "platform/app/RunMarks.h"
#include "platform/core/Scene.h"
#include "platform/core/StateWriter.h"
#include "platform/storage/Prefs.h"
#include "player/pcControl.h"
#include "presentation/SfxLibrary.h"
#include "presentation/soundManager.h"
#include "run/CoinPurse.h"
#include "run/PrefKeys.h"

using namespace sky;

void MenuManager::Awake() {
  if (GameObject* o = gameObject().scene().Find("SoundManager")) soundScript = o->GetComponent<soundManager>();
  // Must come before the grid is built, as each cell reads its unlock key at that moment to decide
  // on the price overlay.
  Prefs::SetInt("knightUnlocked", 1);  // the default character is always owned
  InitializeCharacterSelect();
}

void MenuManager::Start() {
  currentCanvasGroup = mainMenuGroup;
  SetCoinsDisplay(CoinPurse::Balance());
  // The listener holds a bare pointer to this manager, so the handle is kept for OnDestroy to
  // remove it. The line above shows the total as it stands; the listener brings later changes.
  coinsMoved_ = CoinPurse::Listen([this](int total) { SetCoinsDisplay(total); });
  SetHighScoreDisplay(Prefs::GetInt(PrefKeys::kHighscore, 0));
  RegisterForAdWatch();
  store_.Subscribe();
  // Loads the sprites of the saved selection and dresses the player and the menu figures, which
  // Awake did not do.
  UpdateSkin(Prefs::GetString(PrefKeys::kSelectedSkin, PrefKeys::kDefaultSkin));
  if (replayButton) replayButton->SetActive(BestReplay::Available());
  // 1 means that Play, in the scene before, asked for a replay. It is read once here because the
  // flag is cleared further down.
  const bool nextRun = Prefs::GetInt(PrefKeys::kGameStarted, 0) == 1;
  if (!nextRun) PlayMusic(musicMenu);  // the next run plays its own at once
  if (adButton)
    InvokeRepeating("UpdateAdButton", [this] {
      // Checked again at each call, since the button may go while the two-second repetition is
      // running.
      if (adButton) UpdateAdButton(*adButton);
    }, 0.f, 2.f);
  // A transition that reloaded the scene left its cover up: the new scene uncovers itself.
  if (transistionCanvas::instance && transistionCanvas::instance->covering())
    transistionCanvas::instance->StartTransitionOut();

  // --play: as if the player pressed Play at once, on the launch's first menu only; like a
  // next run, it leaves the share screen of a new best for the next plain menu.
  const bool playAtOnce = Engine::current() && Engine::current()->TakePlayAtOnce();
  // When a run follows at once the saved mark is left alone, so the share screen still appears on
  // a later plain menu.
  if (Prefs::GetInt(PrefKeys::kNewHighScore, 0) >= 1 && !nextRun && !playAtOnce) {
    Prefs::SetInt(PrefKeys::kNewHighScore, 0);
    ShowShareScreen();
  }
  if (nextRun) {
    Play();
    // Clears the request once it is served; otherwise each later load of the scene would skip the
    // menu and start a run.
    Prefs::SetInt(PrefKeys::kGameStarted, 0);
  } else if (playAtOnce) {
    Play();
  }
}

void MenuManager::Update() {
  if (!panelBackButton) return;
  // During a run the back button counts as not needed, whichever panel is current. SetActive is
  // called just on a change, not each frame.
  const bool away = !gameStarted && panels_.AwayFromMain();
  if (panelBackButton->activeSelf() != away) panelBackButton->SetActive(away);
}

void MenuManager::OnDestroy() {
  UnregisterAdwatch();
  // Without this, the next coin change would call into a destroyed manager.
  CoinPurse::Unlisten(coinsMoved_);
  store_.Unsubscribe(true);  // a purchase must never reach a removed menu
}

// Hands the run a few callbacks in place of the manager itself. Each holds a Ref and tests it, so
// a call after the menu is gone does nothing, and fadeDelay then returns an empty coroutine.
FrontEndLink MenuManager::LinkForRun() {
  FrontEndLink link;
  link.setCurrentPanel = [self = Ref<MenuManager>(this)](Ref<CanvasGroup> panel) {
    if (self) self->currentCanvasGroup = panel;
  };
  link.fadeDelay = [self = Ref<MenuManager>(this)]() -> Coroutine {
    return self ? self->FadeDelay() : Coroutine();
  };
  return link;
}

// ---------------------------------------------------------------- panels

void MenuManager::StartFadeTransition(Ref<CanvasGroup> canvasToFadeIn) { panels_.FadeTo(canvasToFadeIn); }
void MenuManager::BackFadeTransition() { panels_.Back(); }
std::string MenuManager::CurrentPanelName() const { return panels_.CurrentName(); }

// ---------------------------------------------------------------- a run

void MenuManager::Play() {
  // Reset on both ways into a run, so the revives of the previous run do not count in the new one.
  Prefs::SetInt(PrefKeys::kCurrentReviveCount, 0);
  UnregisterAdwatch();
  // True once a run has begun in this scene. The scene is then used up, so a fresh one is loaded
  // and the saved flag tells it to play at once.
  if (gameStarted) {
    services.SendTimed("Re-Play");
    Prefs::SetInt(PrefKeys::kGameStarted, 1);
    Load();
  } else {
    services.SendTimed("New Play");
    NewStart();
  }
}

// Winds up the menu's own work first (video, store, repeating calls), then lets the player and the
// run begin. gameStarted is set here, which makes the next Play a replay and keeps the back button
// hidden.
void MenuManager::NewStart() {
  UnregisterAdwatch();
  store_.Unsubscribe(false);
  // Ends the ad button's repeated refresh set up in Start.
  CancelInvoke();
  if (pcScript) pcScript->gameStarted = true;
  handOver_.IntoRun();
  gameStarted = true;
  RunMarks::Started();  // the session's recording notes where each run begins
  PlayMusic(musicRun);
}

Coroutine MenuManager::FadeDelay() {
  // Runs on the run manager's object; this manager may be gone when the wait ends.
  const Ref<MenuManager> self(this);
  // After this wait the members may no longer exist, so the Ref made above is tested before
  // handOver_ is touched.
  co_await WaitForSeconds(0.15f);
  if (!self) co_return;
  handOver_.BackToMenu();
}

void MenuManager::Load() { handOver_.Load(); }
void MenuManager::StartOver() { handOver_.StartOver(); }

// Asking for the clip that is already set returns early, so the music runs on without starting
// again. An empty name, or a clip without samples, leaves the current music as it is.
void MenuManager::PlayMusic(const std::string& clip) {
  if (!musicSource || clip.empty() || (musicSource->clip && musicSource->clip->name() == clip)) return;
  // A 32 s loop takes a few milliseconds to synthesise: once per process, not per scene.
  std::shared_ptr<const AudioClip> loop = SfxLibrary::Clip(clip);
  if (!loop || loop->sampleCount() == 0) return;
  musicSource->clip = loop;
  musicSource->loop = true;
  musicSource->Play();
}

// ---------------------------------------------------------------- coins and scores

void MenuManager::GainCoins(int amount, CoinLedger::Entry why) { MenuFigures::GainCoins(amount, why); }
void MenuManager::LoseCoins(int amount, CoinLedger::Entry why) { MenuFigures::LoseCoins(amount, why); }
void MenuManager::SetMenuFCT(Vec2 pos, int p) { figures_.FloatLoss(pos, p); }
void MenuManager::SetMenuFCTForAds(Vec2 pos, int p) { figures_.FloatGain(pos, p); }
void MenuManager::SetCoinsDisplay(int amount) { figures_.SetCoinsDisplay(amount); }
void MenuManager::SetHighScoreDisplay(int amount) { figures_.SetHighScoreDisplay(amount); }

// ---------------------------------------------------------------- buttons

void MenuManager::HideButtons(bool hide) {
  if (shareButton) shareButton->SetActive(!hide);
  if (shareCancelButton) shareCancelButton->SetActive(!hide);
}

void MenuManager::ShareScreenShot() { buttons_.ShareScreenShot(); }

void MenuManager::ShowShareScreen() {
  if (_shareScreen) Instantiate(_shareScreen);
}

void MenuManager::ShowGameCenter() { buttons_.ShowGameCenter(); }

void MenuManager::ShowRecords() {
  // A scene without a records panel falls back to the service's own screen.
  if (!records) return ShowGameCenter();
  // Refreshed before the fade starts, so the panel does not come into view with old figures.
  records->Refresh();
  StartFadeTransition(records->runsPanel);
}

void MenuManager::ShowAchievements() {
  if (!records) return;
  records->Refresh();
  StartFadeTransition(records->achievementsPanel);
}

void MenuManager::toggleSound() {
  if (soundScript) (void)soundScript->ToggleSFX();
}

void MenuManager::GoToWebsite(const std::string& website) { buttons_.GoToWebsite(website); }

std::string MenuManager::LinkNotOpened(const std::string& address) { return ServiceButtons::LinkNotOpened(address); }

void MenuManager::CloseApp() {
  UnregisterAdwatch();
  if (Engine::current()) Engine::current()->Quit();
}

void MenuManager::ShowBestReplay() {
  // Asked again at the tap, because Start checked it just once, when it set the button.
  if (BestReplay::Available()) BestReplay::Show();
}

// ---------------------------------------------------------------- the character shop

void MenuManager::InitializeCharacterSelect() { shop_.InitializeCharacterSelect(); }
void MenuManager::SetSkin(const std::string& name, int price, CharacterSelectWidget* cell) {
  shop_.SetSkin(name, price, cell);
}
void MenuManager::BuyCharacter(const std::string& name, int price, CharacterSelectWidget* cell) {
  shop_.BuyCharacter(name, price, cell);
}
void MenuManager::UpdateSkin(const std::string& name) { shop_.UpdateSkin(name); }

// ---------------------------------------------------------------- the store, the video, privacy

void MenuManager::RequestPrices() { store_.RequestPrices(); }
void MenuManager::SetPrices(const std::string& product, const std::string& price) { store_.SetPrices(product, price); }
void MenuManager::GetPurchase(const std::string& product) { store_.GetPurchase(product); }
void MenuManager::PlayVideoAd(Ref<Button> button) { video_.PlayVideoAd(button); }
void MenuManager::GetAdReward(int amount) { video_.GetAdReward(amount); }
void MenuManager::UpdateAdButton(GameObject& button) { video_.UpdateAdButton(button); }
void MenuManager::RegisterForAdWatch() { video_.RegisterForAdWatch(); }
void MenuManager::UnregisterAdwatch() { video_.UnregisterAdwatch(); }
void MenuManager::FirstPrivacyPanel() { privacy_.FirstPrivacyPanel(); }
void MenuManager::PrivacyPolicy() { privacy_.PrivacyPolicy(); }
void MenuManager::Consent() { PrivacyPage::Consent(); }
void MenuManager::WithdrawConsent() { PrivacyPage::WithdrawConsent(); }

// ---------------------------------------------------------------- the dump

void MenuManager::WriteState(StateWriter& out) const {
  out.Field("currentCanvasGroup", CurrentPanelName());
  // The panel the player is on: the run's pause menu or game-over panel while one is up.
  const std::string runOwn = runPanel ? runPanel() : "";
  // An empty name from runPanel means that the run shows no panel of its own, so the menu's
  // current one is written.
  out.Field("currentPanel", runOwn.empty() ? CurrentPanelName() : runOwn);
  out.Field("historyStack", panels_.history().Names());
  out.Field("gameStarted", gameStarted);
  out.Field("shaking", figures_.shaking());
  // The saved keys the menu reads, as they stand ("prefs.coins", ...).
  out.Field("prefs.selectedSkin", Prefs::GetString(PrefKeys::kSelectedSkin, PrefKeys::kDefaultSkin));
  // A key that was never saved is written as 0.
  for (const char* key : {PrefKeys::kCoins, PrefKeys::kHighscore, PrefKeys::kLastscore, PrefKeys::kNewHighScore,
                          PrefKeys::kGameStarted, PrefKeys::kCurrentReviveCount})
    out.Field("prefs." + std::string(key), Prefs::GetInt(key, 0));
  // The texts are written as displayed, next to the saved values above, so a display that lags
  // behind its key shows up in the dump.
  if (coinsText) out.Field("coinsText", coinsText->text);
  if (highScoreText) out.Field("highScoreText", highScoreText->text);
  if (lastScoreText) out.Field("lastScoreText", lastScoreText->text);
}
