#pragma once
// AnalyticsManager: the one sender of the game's custom analytics events. Lives on the scene
// object "AnalyticsManager"; sends "QuitApp" with the time since the scene loaded when the app
// quits.
#include <string>

#include "platform/core/Component.h"

class AnalyticsManager : public sky::Component {
 public:
  // A custom event without parameters.
  void SendAnalyticsEvent(const std::string& eventName);
  // A custom event with {"age": age}.
  void SendAgeAnalyticsEvent(const std::string& eventName, int age);
  // A custom event with {"time_elapsed": seconds since the game scene was loaded}.
  void SendTimedAnalyticsEvent(const std::string& eventName);

  void OnApplicationQuit() override;
};
