/*
 * Journals initialisation and app activation, with one flag enforcing their order. The flag is set
 * before the callback runs, so the callback may itself call ActivateApp.
 */
#include "platform/sdk/SocialSdk.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/sdk/SdkJournal.h"

namespace platform {

void SocialSdk::Initialize(const std::function<void()>& onInitialized) {
    journal_->Write({{"sdk", "social"}, {"call", "initialize"}});
    initialized_ = true;
    if (onInitialized) onInitialized();
}

void SocialSdk::ActivateApp() {
    if (!initialized_) {
        Log::Warning("social SDK: activate app before initialisation; ignored");
        return;
    }
    journal_->Write({{"sdk", "social"}, {"call", "activate_app"}});
}

}  // namespace platform
