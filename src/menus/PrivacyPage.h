#pragma once
// PrivacyPage: the menu's privacy page and the first consent panel. The page offers "agree"
// before consent and "withdraw" (with the back control) after it; either choice is saved as
// "consent" and told to the advertising service as the "gdpr"/"consent" metadata.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/CanvasGroup.h"

class MenuPanels;

class PrivacyPage {
 public:
  // The menu manager's fields, by reference (the scene sets them later).
  struct Parts {
    const sky::Ref<sky::CanvasGroup>& page;
    const sky::Ref<sky::GameObject>& agree;
    const sky::Ref<sky::GameObject>& withdraw;
    const sky::Ref<sky::GameObject>& back;
    const sky::Template& firstPanel;
  };
  PrivacyPage(MenuPanels& panels, Parts parts) : panels_(panels), p_(parts) {}

  // Spawns the first consent panel.
  void FirstPrivacyPanel();
  // Sets the page's choices for the saved consent and fades to it.
  void PrivacyPolicy();
  static void Consent();
  static void WithdrawConsent();

 private:
  MenuPanels& panels_;
  Parts p_;
};
