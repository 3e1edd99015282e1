/*
 * Polls the service's open state each frame and mirrors it onto the panel.
 */
#include "services/ServiceOverlay.h"

#include "platform/core/StateWriter.h"

void ServiceOverlay::LateUpdate() {
  if (!panel) return;
  // An unset isOpen counts as closed.
  const bool open = isOpen && isOpen();
  if (panel->activeSelf() != open) panel->SetActive(open);
  if (open && refresh) refresh();
}

void ServiceOverlay::WriteState(sky::StateWriter& out) const {
  out.Field("overlay", gameObject().name());
  out.Field("shown", shown());
}
