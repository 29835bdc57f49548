#pragma once

#include "platform/scene/Component.h"

class LevelStartEventArgs;
class LevelEndEventArgs;

namespace platform {
class AnalyticsSdk;
class PublisherSdk;
}  // namespace platform

namespace VALMOR::Core {

// Sends the level start and end records to the analytics SDK and the level notifications to the
// publisher SDK. One project-scope object for the run.
class AnalyticsManager final : public platform::Component {
public:
    // The level identifier given to the publisher SDK: the virtual index of the last booted level.
    int levelID = 0;

    // The two SDKs belong to the app and outlive every scene.
    void Construct(platform::AnalyticsSdk& analyticsSdk, platform::PublisherSdk& publisherSdk);

    void ReportLevelBooted(int levelID);
    void StartedGameplay(const LevelStartEventArgs& levelStartEventArgs);
    // The seconds are not sent anywhere.
    void ReportLevelRestarted(int levelID, double secondsPlayedLevel);
    // A loss is reported as completed too.
    void ReportLevelEnded(const LevelEndEventArgs& levelEndEventArgs);

private:
    platform::AnalyticsSdk* _analyticsSdk = nullptr;
    platform::PublisherSdk* _publisherSdk = nullptr;
};

}  // namespace VALMOR::Core
