#include "menus/MenuManager.h"


#include "menus/RecordsPanel.h"
#include "menus/transistionCanvas.h"
#include "platform/replay/BestReplay.h"
#include "platform/app/Engine.h"
#include "platform/app/RunMarks.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Time.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/ProductConfig.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "player/pcControl.h"
#include "presentation/SfxLibrary.h"
#include "presentation/soundManager.h"
#include "run/CoinPurse.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"

using namespace sky;

namespace {
constexpr Vec2 kOffScreen{-10000, 0};
}

void MenuManager::Awake() {
  if (GameObject* o = gameObject().scene().Find("SoundManager")) soundScript = o->GetComponent<soundManager>();
  Prefs::SetInt("knightUnlocked", 1);  // the default character is always owned
  InitializeCharacterSelect();
}

void MenuManager::Start() {
  currentCanvasGroup = mainMenuGroup;
  SetCoinsDisplay(CoinPurse::Balance());
  coinsMoved_ = CoinPurse::Listen([this](int total) { SetCoinsDisplay(total); });
  SetHighScoreDisplay(Prefs::GetInt(PrefKeys::kHighscore, 0));
  RegisterForAdWatch();
  SubscribeToStore();
  UpdateSkin(Prefs::GetString(PrefKeys::kSelectedSkin, PrefKeys::kDefaultSkin));
  if (replayButton) replayButton->SetActive(BestReplay::Available());
  PlayMusic(musicMenu);
  if (adButton)
    InvokeRepeating("UpdateAdButton", [this] {
      if (adButton) UpdateAdButton(*adButton);
    }, 0.f, 2.f);
  // A transition that reloaded the scene left its cover up: the new scene uncovers itself.
  if (transistionCanvas::instance && transistionCanvas::instance->covering())
    transistionCanvas::instance->StartTransitionOut();

  const bool nextRun = Prefs::GetInt(PrefKeys::kGameStarted, 0) == 1;
  // --play: as if the player pressed Play at once, on the launch's first menu only; like a
  // next run, it leaves the share screen of a new best for the next plain menu.
  const bool playAtOnce = Engine::current() && Engine::current()->TakePlayAtOnce();
  if (Prefs::GetInt(PrefKeys::kNewHighScore, 0) >= 1 && !nextRun && !playAtOnce) {
    Prefs::SetInt(PrefKeys::kNewHighScore, 0);
    ShowShareScreen();
  }
  if (nextRun) {
    Play();
    Prefs::SetInt(PrefKeys::kGameStarted, 0);
  } else if (playAtOnce) {
    Play();
  }
}

void MenuManager::Update() {
  if (!panelBackButton) return;
  const bool away = !gameStarted && currentCanvasGroup && currentCanvasGroup != mainMenuGroup;
  if (panelBackButton->activeSelf() != away) panelBackButton->SetActive(away);
}

void MenuManager::OnDestroy() {
  UnregisterAdwatch();
  CoinPurse::Unlisten(coinsMoved_);
  UnsubscribeFromStore(true);  // a purchase must never reach a removed menu
}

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

void MenuManager::StartFadeTransition(Ref<CanvasGroup> canvasToFadeIn) {
  if (canvasToFadeIn) StartCoroutine("PanelToPanelFade", PanelToPanelFade(canvasToFadeIn));
}

void MenuManager::BackFadeTransition() {
  shouldAddToHistory = false;
  Ref<CanvasGroup> last;
  if (!historyStack.empty()) {
    last = historyStack.back();
    historyStack.pop_back();
  } else if (currentCanvasGroup && currentCanvasGroup != mainMenuGroup) {
    // The history forgot how this panel was reached (it keeps three, and a forward fade after
    // an empty back records nothing): the main menu is always behind, else the back control
    // would leave the player on this panel for good.
    last = mainMenuGroup;
  }
  if (last) StartFadeTransition(last);
}

Coroutine MenuManager::PanelToPanelFade(Ref<CanvasGroup> target) {
  if (RectTransform* rt = target->gameObject().GetComponent<RectTransform>()) rt->anchoredPosition = {0, 0};
  if (currentCanvasGroup) currentCanvasGroup->interactable = false;
  target->interactable = true;
  while (target && currentCanvasGroup && target->alpha < 1 && currentCanvasGroup->alpha > 0) {
    const float step = fadeTime * Time::deltaTime();
    currentCanvasGroup->alpha -= step;
    if (currentCanvasGroup->alpha <= 0) currentCanvasGroup->blocksRaycasts = false;
    target->alpha += step;
    if (target->alpha >= 1) target->blocksRaycasts = true;
    co_await NextFrame();
  }
  if (!target) co_return;
  if (currentCanvasGroup) {
    currentCanvasGroup->alpha = 0;
    if (RectTransform* rt = currentCanvasGroup->gameObject().GetComponent<RectTransform>())
      rt->anchoredPosition = kOffScreen;
    if (shouldAddToHistory) historyStack.push_back(currentCanvasGroup);
  }
  if (int(historyStack.size()) >= historyStackCount) historyStack.erase(historyStack.begin());
  shouldAddToHistory = true;
  currentCanvasGroup = target;
}

std::string MenuManager::CurrentPanelName() const {
  return currentCanvasGroup ? currentCanvasGroup->gameObject().name() : std::string();
}

// ---------------------------------------------------------------- a run

void MenuManager::Play() {
  Prefs::SetInt(PrefKeys::kCurrentReviveCount, 0);
  UnregisterAdwatch();
  if (gameStarted) {
    SendTimed("Re-Play");
    Prefs::SetInt(PrefKeys::kGameStarted, 1);
    Load();
  } else {
    SendTimed("New Play");
    NewStart();
  }
}

void MenuManager::NewStart() {
  UnregisterAdwatch();
  UnsubscribeFromStore(false);
  CancelInvoke();
  if (pcScript) pcScript->gameStarted = true;
  if (mainMenuGroup) mainMenuGroup->interactable = false;
  fadeOut_ = InvokeRepeating("FadeOut", [this] { FadeOut(); }, 0.01f, 0.02f);
  inGameIn_ = InvokeRepeating("InGameUIFadeIn", [this] { InGameUIFadeIn(); }, 0.01f, 0.02f);
  gameStarted = true;
  RunMarks::Started();  // the session's recording notes where each run begins
  PlayMusic(musicRun);
}

void MenuManager::FadeOut() {
  if (!mainMenuGroup || mainMenuGroup->alpha <= 0) return;
  mainMenuGroup->alpha -= fadeTime * Time::deltaTime();
  if (mainMenuGroup->alpha <= 0) {
    if (mainMenuPanel) mainMenuPanel->SetActive(false);
    fadeOut_.Cancel();
  }
}

void MenuManager::InGameUIFadeIn() {
  if (!InGameGroup || InGameGroup->alpha >= 1) return;
  InGameGroup->alpha += fadeTime * Time::deltaTime();
  if (InGameGroup->alpha >= 1) {
    InGameGroup->interactable = true;
    InGameGroup->blocksRaycasts = true;
    inGameIn_.Cancel();
  }
}

Coroutine MenuManager::FadeDelay() {
  // Runs on the run manager's object; this manager may be gone when the wait ends.
  const Ref<MenuManager> self(this);
  co_await WaitForSeconds(0.15f);
  if (!self) co_return;
  inGameOut_ = InvokeRepeating("InGameUIFadeOut", [this] { InGameUIFadeOut(); }, 0.01f, 0.02f);
  gameOverIn_ = InvokeRepeating("GameOverUIFadeIn", [this] { GameOverUIFadeIn(); }, 0.01f, 0.02f);
}

void MenuManager::InGameUIFadeOut() {
  if (!InGameGroup || InGameGroup->alpha <= 0) return;
  InGameGroup->alpha -= fadeTime * Time::deltaTime();
  if (InGameGroup->alpha <= 0) {
    InGameGroup->interactable = false;
    InGameGroup->blocksRaycasts = false;
    inGameOut_.Cancel();
  }
}

void MenuManager::GameOverUIFadeIn() {
  if (!gameOverGroup) return;
  gameOverGroup->interactable = true;
  if (gameOverGroup->alpha < 1) gameOverGroup->alpha += fadeTime * Time::deltaTime();
  if (gameOverGroup->alpha >= 1) {
    gameOverIn_.Cancel();
    StartCoroutine("Restart", Restart());
  }
}

Coroutine MenuManager::Restart() {
  co_await WaitForSeconds(1.25f);
  Load();
}

void MenuManager::Load() { gameObject().scene().LoadScene("levelScene"); }

void MenuManager::StartOver() {
  if (!transistionCanvas::instance) {
    Load();
    return;
  }
  transistionCanvas::instance->StartTransitionIn([self = Ref<MenuManager>(this)] {
    if (self) self->Load();
  });
}

void MenuManager::PlayMusic(const std::string& clip) {
  if (!musicSource || clip.empty() || (musicSource->clip && musicSource->clip->name() == clip)) return;
  // A 32 s loop takes a few milliseconds to synthesise: once per process, not per scene.
  std::shared_ptr<const AudioClip> loop = SfxLibrary::Clip(clip);
  if (!loop || loop->sampleCount() == 0) return;
  musicSource->clip = loop;
  musicSource->loop = true;
  musicSource->Play();
}

// ---------------------------------------------------------------- buttons

void MenuManager::HideButtons(bool hide) {
  if (shareButton) shareButton->SetActive(!hide);
  if (shareCancelButton) shareCancelButton->SetActive(!hide);
}

void MenuManager::ShareScreenShot() {
  if (services.shareTrophyRoom) services.shareTrophyRoom();
  else Log::Info("no native services to share with");
  Send("Share Screenshot");
}

void MenuManager::ShowShareScreen() {
  if (_shareScreen) Instantiate(_shareScreen);
}

void MenuManager::ShowGameCenter() {
  if (services.gameCenterShow) services.gameCenterShow();
  else Log::Info("no native services for the leaderboard");
}

void MenuManager::ShowRecords() {
  if (!records) return ShowGameCenter();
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

void MenuManager::GoToWebsite(const std::string& website) {
  // The maker's three pages are product configuration; any other value is a link itself.
  const bool social = website == "facebook" || website == "twitter" || website == "instagram";
  const std::string link = social ? ProductConfig::String("social." + website) : website;
  if (Services::links().Open(link)) return;
  // Nothing opened it (no browser): the player is told, with the address to type elsewhere.
  const size_t scheme = link.find("://");
  const std::string address = scheme == std::string::npos ? link : link.substr(scheme + 3);
  if (services.showAlert) services.showAlert(LinkNotOpened(address));
}

std::string MenuManager::LinkNotOpened(const std::string& address) {
  return "No browser could open the page. It is at " + address;
}

void MenuManager::CloseApp() {
  UnregisterAdwatch();
  if (Engine::current()) Engine::current()->Quit();
}

void MenuManager::ShowBestReplay() {
  if (BestReplay::Available()) BestReplay::Show();
}

void MenuManager::Send(const std::string& event) {
  if (services.sendEvent) services.sendEvent(event);
}

void MenuManager::SendTimed(const std::string& event) {
  if (services.sendTimedEvent) services.sendTimedEvent(event);
}

void MenuManager::WriteState(StateWriter& out) const {
  out.Field("currentCanvasGroup", CurrentPanelName());
  // The panel the player is on: the run's pause menu or game-over panel while one is up.
  const std::string runPanel = levelManager::instance ? levelManager::instance->CurrentPanel() : "";
  out.Field("currentPanel", runPanel.empty() ? CurrentPanelName() : runPanel);
  std::string history;
  for (const auto& g : historyStack) history += (history.empty() ? "" : ",") + (g ? g->gameObject().name() : "");
  out.Field("historyStack", history);
  out.Field("gameStarted", gameStarted);
  out.Field("shaking", shaking);
  // The saved keys the menu reads, as they stand ("prefs.coins", ...).
  out.Field("prefs.selectedSkin", Prefs::GetString(PrefKeys::kSelectedSkin, PrefKeys::kDefaultSkin));
  for (const char* key : {PrefKeys::kCoins, PrefKeys::kHighscore, PrefKeys::kLastscore, PrefKeys::kNewHighScore,
                          PrefKeys::kGameStarted, PrefKeys::kCurrentReviveCount})
    out.Field("prefs." + std::string(key), Prefs::GetInt(key, 0));
  if (coinsText) out.Field("coinsText", coinsText->text);
  if (highScoreText) out.Field("highScoreText", highScoreText->text);
  if (lastScoreText) out.Field("lastScoreText", lastScoreText->text);
}
