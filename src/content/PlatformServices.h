#pragma once

namespace platform {
class AnalyticsSdk;
class PrefsStore;
class PublisherSdk;
class SocialSdk;
}  // namespace platform

namespace content {

// The platform services that stand for a device's static APIs: the persistent key-value store and
// the three SDKs. Whoever runs the game (the program, a scenario test) creates them for the run, and
// they outlive every scene and scope. The boot scene hands the publisher SDK to its BootStraper;
// the project scope binds all four as instances ahead of the bootstrap installer's bindings, so game
// components take them through Construct.
struct PlatformServices {
    platform::PrefsStore& prefs;
    platform::PublisherSdk& publisher;
    platform::AnalyticsSdk& analytics;
    platform::SocialSdk& social;
};

}  // namespace content
