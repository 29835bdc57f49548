#include "platform/store/PrefsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace platform {

namespace {

using nlohmann::json;

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string Pointer(std::string_view member, const std::string& key) {
    return (json::json_pointer("/" + std::string(member)) / key).to_string();
}

// The same map as PrefsStore's own.
using Entries = std::map<std::string, std::variant<int, std::string>, std::less<>>;

// Fills `entries` from the file's text, or returns what is wrong with it (entries then partly filled).
std::optional<std::string> ParseEntries(const std::string& text, Entries& entries) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        // e.what() starts with "[json.exception.parse_error.101] "; the rest says where and why.
        std::string_view what = e.what();
        if (auto end = what.find("] "); what.starts_with("[") && end != std::string_view::npos) {
            what.remove_prefix(end + 2);
        }
        return fmt::format("not JSON: {}", what);
    }
    if (!document.is_object()) {
        return fmt::format("expected an object at the top level, found {}", document.type_name());
    }
    for (const auto& [member, values] : document.items()) {
        const bool ints = member == "ints";
        if (!ints && member != "strings") {
            return fmt::format("{}: unknown member", json::json_pointer("/" + member).to_string());
        }
        if (!values.is_object()) {
            return fmt::format("/{}: expected an object, found {}", member, values.type_name());
        }
        for (const auto& [key, value] : values.items()) {
            if (ints && !value.is_number_integer()) {
                return fmt::format("{}: expected an integer, found {}", Pointer(member, key),
                                   value.type_name());
            }
            if (!ints && !value.is_string()) {
                return fmt::format("{}: expected a string, found {}", Pointer(member, key),
                                   value.type_name());
            }
            Entries::mapped_type entry;
            if (ints) {
                // nlohmann keeps integers from 0 up unsigned and negative ones signed.
                const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT_MAX
                                                             : value.get<std::int64_t>() >= INT_MIN;
                if (!fits) {
                    return fmt::format("{}: {} does not fit in an int", Pointer(member, key), value.dump());
                }
                entry = value.get<int>();
            } else {
                entry = value.get<std::string>();
            }
            if (!entries.emplace(key, std::move(entry)).second) {
                return fmt::format("{}: the key is in both \"ints\" and \"strings\"", Pointer(member, key));
            }
        }
    }
    return std::nullopt;
}

// Writes `text` to a temporary file beside `file`, flushes it to the disk and renames it over `file`,
// so readers see the old contents or the new, never a mix. Returns what failed.
std::optional<std::string> WriteAtomically(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path directory = file.parent_path();
    if (!directory.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(directory, ec);
        if (ec) return fmt::format("cannot create the directory {}: {}", directory.string(), ec.message());
    }

    const std::filesystem::path temporary = WithSuffix(file, ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fmt::format("cannot create {}: {}", temporary.string(), ErrnoText(errno));

    auto fail = [&](std::string_view step, bool isOpen) {
        const int error = errno;
        if (isOpen) ::close(fd);
        ::unlink(temporary.c_str());
        return fmt::format("{} {}: {}", step, temporary.string(), ErrnoText(error));
    };

    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot write", true);
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("cannot flush", true);
    if (::close(fd) != 0) return fail("cannot close", false);
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fmt::format("cannot rename {} to {}: {}", temporary.string(), file.string(), ErrnoText(error));
    }

    // The rename itself lives in the directory: flush it too, or a power cut may bring the old file
    // back. Best effort; the new contents are already in place.
    const int dirFd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return std::nullopt;
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void PrefsStore::Load() {
    std::error_code ec;
    const auto status = std::filesystem::status(file_, ec);
    if (status.type() == std::filesystem::file_type::not_found) return;

    std::optional<std::string> problem;
    if (ec) {
        problem = fmt::format("cannot inspect it: {}", ec.message());
    } else if (status.type() != std::filesystem::file_type::regular) {
        problem = "not a regular file";
    } else {
        std::ifstream in(file_, std::ios::binary);
        if (!in) {
            problem = fmt::format("cannot open it: {}", ErrnoText(errno));
        } else {
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            problem = in.bad() ? std::optional<std::string>("cannot read it") : ParseEntries(text, entries_);
        }
    }
    if (!problem) return;

    // Keep the bad file for whoever wants to recover it; the next Save would otherwise overwrite it.
    entries_.clear();
    const std::filesystem::path aside = WithSuffix(file_, ".bad");
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Log::Warning(
            fmt::format("prefs file {} is unreadable ({}) and could not be moved to {} ({}); "
                        "starting with empty prefs",
                        file_.string(), *problem, aside.string(), ec.message()));
    } else {
        Log::Warning(
            fmt::format("prefs file {} is unreadable ({}); moved it to {} and starting with empty prefs",
                        file_.string(), *problem, aside.string()));
    }
}

bool PrefsStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PrefsStore::Set(std::string_view key, Value value) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void PrefsStore::DeleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

void PrefsStore::Save() {
    json document = {{"ints", json::object()}, {"strings", json::object()}};
    for (const auto& [key, value] : entries_) {
        if (const int* number = std::get_if<int>(&value)) {
            document["ints"][key] = *number;
        } else {
            document["strings"][key] = std::get<std::string>(value);
        }
    }
    // replace: an invalid UTF-8 string must not make saving throw and lose everything else.
    const std::string text = document.dump(-1, ' ', false, json::error_handler_t::replace);
    if (auto problem = WriteAtomically(file_, text)) {
        Log::Error(fmt::format("could not save prefs to {}: {}; the changes are kept in memory",
                               file_.string(), *problem));
        return;
    }
    dirty_ = false;
}

}  // namespace platform
