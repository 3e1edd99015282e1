#pragma once
// StoreExtensions: the extension provider of the initialised store, handed to
// StoreListener::OnInitialized with the controller; valid for the rest of the process.
#include "platform/services/AppleExtensions.h"

namespace sky {

class StoreExtensions {
 public:
  virtual ~StoreExtensions() = default;
  virtual AppleExtensions& GetAppleExtensions() = 0;
  virtual SamsungExtensions& GetSamsungExtensions() = 0;
};

}  // namespace sky
