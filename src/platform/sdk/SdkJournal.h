#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// The local SDKs' record of every call: one JSON object a line, appended to `analytics.jsonl` in
// the data directory, and the same line logged as information. Keys keep their insertion order and
// the text has no whitespace. The directory is created if missing and the file opened for append
// (earlier runs' lines stay); every line is flushed at once, so a crash loses no call. A file whose
// last line was cut short by a crash gets a newline before the next record, never glued onto it.
// The journal never throws and never stops the game: the first failure (directory, open or write)
// is logged as an error naming the file, and from then on calls are only logged. A journal that is
// not a regular file (a FIFO, a device) is never written: one warning, and calls are only logged.
class SdkJournal {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit SdkJournal(const std::filesystem::path& dataDirectory);
    ~SdkJournal();
    SdkJournal(const SdkJournal&) = delete;
    SdkJournal& operator=(const SdkJournal&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // Invalid UTF-8 in strings is written as U+FFFD.
    void Write(const nlohmann::ordered_json& call);

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    void Fail(const std::string& reason);

    std::filesystem::path file_;
    std::unique_ptr<std::FILE, FileCloser> out_;
    // The file ends inside a line.
    bool tornLine_ = false;
};

}  // namespace platform
