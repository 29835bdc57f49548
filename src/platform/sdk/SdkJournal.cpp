#include "platform/sdk/SdkJournal.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace platform {

SdkJournal::SdkJournal(const std::filesystem::path& dataDirectory) : file_(dataDirectory / kFileName) {
    // An empty directory is the current one, which exists.
    std::error_code ec;
    if (!dataDirectory.empty()) std::filesystem::create_directories(dataDirectory, ec);
    if (ec) {
        Fail(ec.message());
        return;
    }
    out_.reset(std::fopen(file_.c_str(), "ab"));
    if (!out_) Fail(std::strerror(errno));
}

SdkJournal::~SdkJournal() = default;

void SdkJournal::Write(const nlohmann::ordered_json& call) {
    std::string line = call.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Log::Info(fmt::format("SDK call {}", line));
    if (!out_) return;
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), out_.get()) != line.size() || std::fflush(out_.get()) != 0) {
        Fail(std::strerror(errno));
    }
}

void SdkJournal::Fail(const std::string& reason) {
    Log::Error(fmt::format("cannot write the SDK journal {}: {}; SDK calls are only logged from now on",
                           file_.string(), reason));
    out_.reset();
}

}  // namespace platform
