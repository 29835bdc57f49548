/*
 * Passes level events on to two SDKs: a start and an end go to both, a restart to the publisher
 * alone, as a failure. Construct has to run before the reports that use the SDKs, and
 * ReportLevelBooted before StartedGameplay and ReportLevelEnded, because both send the levelID it
 * stored.
 */
#include "game/Core/AnalyticsManager.h"

#include "game/LevelEndEventArgs.h"
#include "game/LevelStartEventArgs.h"
#include "platform/log/Log.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/PublisherSdk.h"

namespace VALMOR::Core {

void AnalyticsManager::Construct(platform::AnalyticsSdk& analyticsSdk, platform::PublisherSdk& publisherSdk) {
    _analyticsSdk = &analyticsSdk;
    _publisherSdk = &publisherSdk;
}

void AnalyticsManager::ReportLevelBooted(int levelID) {
    this->levelID = levelID;
}

void AnalyticsManager::StartedGameplay(const LevelStartEventArgs& levelStartEventArgs) {
    const std::string json = levelStartEventArgs.ToJson();
    platform::Log::Info("TEST_Started_level_ " + json);
    _analyticsSdk->ReportEvent("level_start", json);
    _publisherSdk->NotifyLevelStarted(levelID);
}

void AnalyticsManager::ReportLevelRestarted(int levelID, double /*secondsPlayedLevel*/) {
    // The parameter hides the field, so the caller's number is sent here, not the booted one.
    _publisherSdk->NotifyLevelFailed(levelID);
}

void AnalyticsManager::ReportLevelEnded(const LevelEndEventArgs& levelEndEventArgs) {
    _analyticsSdk->ReportEvent("level_finish", levelEndEventArgs.ToJson());
    _publisherSdk->NotifyLevelCompleted(levelID);
}

}  // namespace VALMOR::Core
