/*
 * Forwards each event straight to the analytics service with its parameters built on the spot:
 * none, an "age" or a "time_elapsed". Nothing is remembered here, so sending an event only once is
 * the caller's task.
 */
#include "services/AnalyticsManager.h"

#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Services.h"

void AnalyticsManager::SendAnalyticsEvent(const std::string& eventName) {
  sky::Services::analytics().CustomEvent(eventName, {});
}

void AnalyticsManager::SendAgeAnalyticsEvent(const std::string& eventName, int age) {
  sky::Services::analytics().CustomEvent(eventName, {{"age", age}});
}

void AnalyticsManager::SendTimedAnalyticsEvent(const std::string& eventName) {
  sky::Services::analytics().CustomEvent(eventName, {{"time_elapsed", sky::Time::timeSinceLevelLoad()}});
}

void AnalyticsManager::OnApplicationQuit() { SendTimedAnalyticsEvent("QuitApp"); }
