/*
 * Shows the object first, then hides it again if the saved-value test comes out equal to `invert`.
 */
#include "presentation/CheckIntPrefActiveToggle.h"

#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"

using namespace sky;

void CheckIntPrefActiveToggle::Check() {
  gameObject().SetActive(true);
  const bool equal = Prefs::GetInt(pref, 0) == value;
  if (equal == invert) gameObject().SetActive(false);
}
