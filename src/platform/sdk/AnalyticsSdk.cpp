/*
 * Writes each named event to the journal with its parameters as plain text. The JSON check only
 * decides whether a warning is logged, never whether the event is written.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/sdk/SdkJournal.h"

namespace platform {

void AnalyticsSdk::ReportEvent(std::string_view name, std::string_view jsonParameters) {
    if (!nlohmann::json::accept(jsonParameters)) {
        Log::Warning(
            fmt::format("analytics event {}: parameters are not valid JSON: {}", name, jsonParameters));
    }
    journal_->Write({{"sdk", "analytics"}, {"event", name}, {"params", jsonParameters}});
}

}  // namespace platform
