#pragma once

#include <string_view>

namespace platform {

class SdkJournal;

// Local stand-in for the analytics service's SDK: named events with their parameters as JSON text.
// Each report is one journal line, the parameters kept as a string holding that text:
//   {"sdk":"analytics","event":"level_start","params":"{\"level_number\":1}"}
class AnalyticsSdk {
public:
    // `journal` must outlive this.
    explicit AnalyticsSdk(SdkJournal& journal) : journal_(&journal) {}

    // Parameters that are not valid JSON are still sent as given, with a warning.
    void ReportEvent(std::string_view name, std::string_view jsonParameters);

private:
    SdkJournal* journal_;
};

}  // namespace platform
