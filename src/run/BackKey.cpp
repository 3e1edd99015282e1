/*
 * Each press of the back key invokes at most one button, the first in kControls order that passes
 * every test.
 */
#include "run/BackKey.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"

using namespace sky;

void BackKey::Update() {
  if (!Keyboard::GetKeyDown(KeyCode::Back)) return;
  const UISystem* ui = UISystem::current();
  if (!ui) return;
  for (const char* name : kControls) {
    GameObject* control = gameObject().scene().Find(name);
    if (!control || !control->activeInHierarchy()) continue;
    Button* button = control->GetComponent<Button>();
    const std::optional<Vec2> centre = ui->ScreenCenterOf(*control);
    // A button covered at its centre fails the ButtonAt comparison, so the search moves on.
    if (!button || !button->IsInteractable() || !centre || ui->ButtonAt(*centre) != button) continue;
    button->Invoke();
    // Without this return, a handler that reveals a later control could have it pressed too.
    return;
  }
}
