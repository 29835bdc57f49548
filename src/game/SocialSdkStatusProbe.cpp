/*
 * Logs the social SDK's state once, from a routine that waits before asking. Construct must have
 * been called by then, because the pointer is used unchecked.
 */
#include "game/SocialSdkStatusProbe.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/sdk/SocialSdk.h"

namespace VALMOR {

void SocialSdkStatusProbe::Construct(platform::SocialSdk& socialSdk) {
    _socialSdk = &socialSdk;
}

void SocialSdkStatusProbe::Start() {
    StartRoutine(IE_ReportStatus());
}

platform::Routine SocialSdkStatusProbe::IE_ReportStatus() {
    co_await platform::Seconds{2.0};
    platform::Log::Info(fmt::format("Social SDK initialised: {}.", _socialSdk->IsInitialized()));
}

}  // namespace VALMOR
