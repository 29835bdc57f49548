#include "platform/store/PrefsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/io/OutsideJson.h"
#include "platform/io/TextFile.h"
#include "platform/log/Log.h"
#include "platform/store/DiskSyncer.h"

namespace platform {

namespace {

using nlohmann::json;

// Far more than any run of bad luck needs; past it something keeps breaking the file, and the newest
// copy is then not made rather than one of the others overwritten.
constexpr int kMaxBadCopies = 1000;

// A file of nothing but bad values still gives a readable log.
constexpr std::size_t kMaxValueWarnings = 20;

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string Pointer(std::string_view member, const std::string& key) {
    return (json::json_pointer() / std::string(member) / key).to_string();
}

// What an integer entry's value is short of, or nullopt when it holds an int.
std::optional<std::string> IntProblem(const json& value) {
    if (!value.is_number_integer()) {
        return value.is_number() ? fmt::format("expected an integer, found number {}", value.dump())
                                 : fmt::format("expected an integer, found {}", value.type_name());
    }
    // nlohmann keeps integers from 0 up unsigned and negative ones signed.
    const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT_MAX
                                                 : value.get<std::int64_t>() >= INT_MIN;
    if (!fits) return fmt::format("{} does not fit in an int", value.dump());
    return std::nullopt;
}

// Moves `from` to `to` unless `to` exists; false with errno EEXIST when it does.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef __linux__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A system or file system without the flag: check first. Only another program could slip in
    // between.
    std::error_code ec;
    if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Makes `to` a copy of `from` unless `to` exists; false with errno EEXIST when it does. A hard link
// where the file system has them: instant, and the file is never missing from its own name.
bool CopyWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    if (errno == EEXIST || errno == ENOENT) return false;
    std::error_code ec;
    if (std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, ec)) return true;
    errno = ec == std::errc::file_exists ? EEXIST : ec.value();
    return false;
}

// Moves the new file `temporary` to `file`'s name. With a syncer, the two names are exchanged where the
// system can, and the old contents, then under the temporary name, are unlinked while held open, so
// their last close on the syncer's thread frees them. Both spare the frame: ext4 starts writing a file
// renamed over another back to the disk inside the rename, and freeing the old one is a journalled
// change of its own, together about half a millisecond; the flush on the syncer's thread follows at
// once. False, with errno, when it failed.
bool PutInPlace(const std::filesystem::path& temporary, const std::filesystem::path& file,
                DiskSyncer* syncer) {
#if defined(RENAME_EXCHANGE) && !defined(__EMSCRIPTEN__)
    if (syncer) {
        const int old = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (old >= 0) {
            if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) == 0) {
                ::unlink(temporary.c_str());
                syncer->HandReleased(old);
                return true;
            }
            // A file system that cannot exchange (or refuses it here, as an overlay may) gets a plain
            // rename, whose failure is the one reported.
            ::close(old);
        }
    }
#else
    (void)syncer;
#endif
    return ::rename(temporary.c_str(), file.c_str()) == 0;
}

// Writes `text` to a temporary file beside `file` and renames it over `file`, so readers see the old
// contents or the new, never a mix. With `syncer` null the file is flushed to the disk before the
// rename and the directory after it; otherwise the rename comes first (the program may then be killed
// at any moment and the new file is there) and both flushes are handed to `syncer`. Returns what
// failed.
std::optional<std::string> WriteAtomically(const std::filesystem::path& file,
                                           const std::filesystem::path& directory,
                                           const std::filesystem::path& temporary, const std::string& text,
                                           DiskSyncer* syncer) {
    if (!directory.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(directory, ec);
        if (ec) return fmt::format("cannot create the directory {}: {}", directory.string(), ec.message());
    }

    // A temporary file left by a crash, or anything planted there, is removed, never followed: a
    // symlink at this path must not let saving write through it to another file.
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temporary.c_str(), kCreate, 0644);
    if (fd < 0 && errno == EEXIST) {
        if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
            return fmt::format("cannot remove the stale {}: {}", temporary.string(), ErrnoText(errno));
        }
        fd = ::open(temporary.c_str(), kCreate, 0644);
    }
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
    if (!syncer) {
        if (::fsync(fd) != 0) return fail("cannot flush", true);
        if (::close(fd) != 0) return fail("cannot close", false);
    }
    if (!PutInPlace(temporary, file, syncer)) {
        const int error = errno;
        if (syncer) ::close(fd);
        ::unlink(temporary.c_str());
        return fmt::format("cannot rename {} to {}: {}", temporary.string(), file.string(), ErrnoText(error));
    }
    if (syncer) syncer->HandFile(fd);

    // The rename itself lives in the directory: flush it too, or a power cut may bring the old file
    // back. Best effort; the new contents are already in place.
    const int dirFd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        if (syncer) {
            syncer->HandDirectory(dirFd);
        } else {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
    return std::nullopt;
}

// Valid UTF-8 (no overlong form, surrogate or code point past U+10FFFF) holding no control character:
// text the JSON writer copies as it is, but for '"' and '\\'.
bool IsPlainText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20) return false;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3;
            if (byte == 0xE0) low = 0xA0;
            if (byte == 0xED) high = 0x9F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
            if (byte == 0xF0) low = 0x90;
            if (byte == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(length) > text.size()) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file)
    : file_(std::move(file)), directory_(file_.parent_path()), temporary_(TemporaryFileOf(file_)) {
    Load();
}

PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;
PrefsStore::~PrefsStore() = default;

std::filesystem::path PrefsStore::TemporaryFileOf(const std::filesystem::path& file) {
    return WithSuffix(file, ".tmp");
}

bool PrefsStore::IsKeptAsideCopyOf(const std::filesystem::path& candidate,
                                   const std::filesystem::path& file) {
    if (candidate.parent_path() != file.parent_path()) return false;
    const std::string name = candidate.filename().string();
    const std::string bad = file.filename().string() + ".bad";
    if (name == bad) return true;
    // ".bad.<n>": the copy number, digits only.
    const std::string_view number = std::string_view(name).substr(std::min(name.size(), bad.size() + 1));
    return name.starts_with(bad + ".") && !number.empty() &&
           number.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<std::string> PrefsStore::Parse(const std::string& text, Entries& entries,
                                             std::vector<std::string>& unreadable) {
    if (const auto fault = OutsideJson::Precheck(text)) return OutsideJson::Describe(text, *fault);
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        return fmt::format("not JSON: {}", OutsideJson::ParseErrorText(e.what()));
    }
    if (!document.is_object()) {
        return fmt::format("expected an object at the top level, found {}", document.type_name());
    }
    for (const auto& [member, values] : document.items()) {
        const bool ints = member == "ints";
        if (!ints && member != "strings") {
            return fmt::format("{}: unknown member", (json::json_pointer() / member).to_string());
        }
        if (!values.is_object()) {
            return fmt::format("/{}: expected an object, found {}", member, values.type_name());
        }
        for (const auto& [key, value] : values.items()) {
            std::optional<std::string> problem;
            if (ints) {
                problem = IntProblem(value);
            } else if (!value.is_string()) {
                problem = fmt::format("expected a string, found {}", value.type_name());
            }
            Value entry;
            if (problem) {
                unreadable.push_back(fmt::format("{}: {}", Pointer(member, key), *problem));
                entry = Unreadable{ints, value.dump(-1, ' ', false, json::error_handler_t::replace)};
            } else if (ints) {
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

void PrefsStore::Load() {
    TextFile::Result file = TextFile::Read(file_, kMaxFileBytes);
    if (file.status == TextFile::Status::Missing) return;

    std::optional<std::string> problem = std::move(file.problem);
    std::vector<std::string> unreadable;
    if (file.status == TextFile::Status::Read) problem = Parse(file.text, entries_, unreadable);
    if (!problem) {
        for (std::size_t i = 0; i < std::min(unreadable.size(), kMaxValueWarnings); ++i) {
            Log::Warning(
                fmt::format("prefs file {}: {}; the key reads as absent and is kept as it is until set",
                            file_.string(), unreadable[i]));
        }
        if (unreadable.size() > kMaxValueWarnings) {
            Log::Warning(fmt::format("prefs file {}: {} more values read as absent, kept as they are",
                                     file_.string(), unreadable.size() - kMaxValueWarnings));
        }
        return;
    }

    // Keep the bad file for whoever wants to recover it; the next Save would otherwise overwrite it.
    entries_.clear();
    std::filesystem::path aside;
    if (const auto failure = KeepUnderBadName(Keeping::Move, aside)) {
        keepAsidePending_ = true;
        Log::Warning(
            fmt::format("prefs file {} is unreadable ({}) and could not be kept aside ({}); "
                        "starting with empty prefs, and saving will not replace it",
                        file_.string(), *problem, *failure));
    } else {
        Log::Warning(
            fmt::format("prefs file {} is unreadable ({}); moved it to {} and starting with empty prefs",
                        file_.string(), *problem, aside.string()));
    }
}

std::optional<std::string> PrefsStore::KeepUnderBadName(Keeping keeping, std::filesystem::path& aside) const {
    for (int copy = 0; copy < kMaxBadCopies; ++copy) {
        aside = WithSuffix(file_, copy == 0 ? std::string(".bad") : fmt::format(".bad.{}", copy));
        const bool kept = keeping == Keeping::Move ? RenameWithoutReplacing(file_, aside)
                                                   : CopyWithoutReplacing(file_, aside);
        if (kept) return std::nullopt;
        if (errno != EEXIST) {
            return fmt::format("cannot {} it to {}: {}", keeping == Keeping::Move ? "rename" : "copy",
                               aside.string(), ErrnoText(errno));
        }
    }
    return fmt::format("{} copies named {}.bad... exist already", kMaxBadCopies, file_.string());
}

bool PrefsStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

PrefsStore::Kind PrefsStore::KindOf(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return Kind::Missing;
    if (std::holds_alternative<int>(it->second)) return Kind::Int;
    if (std::holds_alternative<std::string>(it->second)) return Kind::String;
    return Kind::Unreadable;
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
    // A string replacing a string is copied into its storage: saving the same keys again allocates
    // nothing.
    if (const auto it = entries_.find(key); it != entries_.end()) {
        if (std::string* held = std::get_if<std::string>(&it->second)) {
            if (*held == value) return;
            held->assign(value);
            dirty_ = true;
            return;
        }
    }
    Set(key, std::string(value));
}

void PrefsStore::Set(std::string_view key, Value value) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        // Of another kind: not what was stored growing, but something else taking its place.
        if (it->second.index() != value.index() || std::holds_alternative<Unreadable>(it->second)) {
            keepFileOnSave_ = true;
        }
        it->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return;
    if (std::holds_alternative<Unreadable>(it->second)) keepFileOnSave_ = true;
    entries_.erase(it);
    dirty_ = true;
}

void PrefsStore::DeleteAll() {
    if (entries_.empty()) return;
    for (const auto& [key, value] : entries_) {
        if (std::holds_alternative<Unreadable>(value)) keepFileOnSave_ = true;
    }
    entries_.clear();
    dirty_ = true;
}

void PrefsStore::Save() {
    if (savesAtFrameEnds_) {
        saveRequested_ = true;
        return;
    }
    Write(nullptr);
}

void PrefsStore::SaveAtFrameEnds() {
    savesAtFrameEnds_ = true;
}

void PrefsStore::EndFrame() {
    if (syncer_) {
        if (const auto failure = syncer_->TakeFailure()) {
            // On the disk it may still be the old file: the next save writes it all again.
            dirty_ = true;
            Fail(*failure);
        }
    }
    if (!std::exchange(saveRequested_, false)) return;
    if (!syncer_) syncer_ = std::make_unique<DiskSyncer>(file_.string(), directory_.string());
    Write(syncer_.get());
}

void PrefsStore::Flush() {
    if (std::exchange(saveRequested_, false)) Write(nullptr);
    if (!syncer_) return;
    syncer_->Drain();
    if (const auto failure = syncer_->TakeFailure()) {
        dirty_ = true;
        Fail(*failure);
    }
}

void PrefsStore::Write(DiskSyncer* syncer) {
    if (keepAsidePending_ || keepFileOnSave_) {
        // Kept aside as it is on the disk: after any flush still under way.
        if (syncer_) syncer_->Drain();
    }
    if (keepAsidePending_) {
        std::error_code ec;
        // Gone meanwhile: nothing is left to keep.
        if (std::filesystem::symlink_status(file_, ec).type() != std::filesystem::file_type::not_found) {
            std::filesystem::path aside;
            if (const auto failure = KeepUnderBadName(Keeping::Move, aside)) {
                Fail(fmt::format("the unreadable file there is not kept aside yet ({})", *failure));
                return;
            }
            Log::Warning(
                fmt::format("moved the unreadable prefs file {} to {}", file_.string(), aside.string()));
        }
        keepAsidePending_ = false;
    }

    if (keepFileOnSave_) {
        std::error_code ec;
        if (std::filesystem::symlink_status(file_, ec).type() != std::filesystem::file_type::not_found) {
            std::filesystem::path copy;
            if (const auto failure = KeepUnderBadName(Keeping::Copy, copy)) {
                Fail(
                    fmt::format("it holds values of another kind than those replacing them, and "
                                "keeping a copy failed ({})",
                                *failure));
                return;
            }
            Log::Warning(
                fmt::format("prefs file {}: values of another kind replace what it held; kept the "
                            "file as it was in {}",
                            file_.string(), copy.string()));
        }
        keepFileOnSave_ = false;
    }

    if (!WritePlainly()) WriteThroughJson();
    const std::string& text = text_;
    // A file the next start would refuse as too big loses everything in it; the old one is kept.
    if (text.size() > kMaxFileBytes) {
        Fail(
            fmt::format("the file would be {} bytes, over the {} that reading it allows; the old file "
                        "is kept",
                        text.size(), kMaxFileBytes));
        return;
    }
    if (auto problem = WriteAtomically(file_, directory_, temporary_, text, syncer)) {
        Fail(*problem);
        return;
    }
    dirty_ = false;
    saveProblem_.reset();
}

bool PrefsStore::WritePlainly() {
    text_.clear();
    for (const auto& [key, value] : entries_) {
        if (std::holds_alternative<Unreadable>(value) || !IsPlainText(key)) return false;
        if (const std::string* text = std::get_if<std::string>(&value); text && !IsPlainText(*text))
            return false;
    }
    text_ += "{\"ints\":{";
    bool first = true;
    for (const auto& [key, value] : entries_) {
        const int* number = std::get_if<int>(&value);
        if (!number) continue;
        if (!std::exchange(first, false)) text_ += ',';
        AppendQuoted(text_, key);
        text_ += ':';
        std::array<char, 16> digits;
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), *number).ptr;
        text_.append(digits.data(), end);
    }
    text_ += "},\"strings\":{";
    first = true;
    for (const auto& [key, value] : entries_) {
        const std::string* text = std::get_if<std::string>(&value);
        if (!text) continue;
        if (!std::exchange(first, false)) text_ += ',';
        AppendQuoted(text_, key);
        text_ += ':';
        AppendQuoted(text_, *text);
    }
    text_ += "}}";
    return true;
}

void PrefsStore::WriteThroughJson() {
    json document = {{"ints", json::object()}, {"strings", json::object()}};
    for (const auto& [key, value] : entries_) {
        if (const int* number = std::get_if<int>(&value)) {
            document["ints"][key] = *number;
        } else if (const std::string* text = std::get_if<std::string>(&value)) {
            document["strings"][key] = *text;
        } else {
            const Unreadable& kept = std::get<Unreadable>(value);
            document[kept.inInts ? "ints" : "strings"][key] = json::parse(kept.json);
        }
    }
    // replace: an invalid UTF-8 string must not make saving throw and lose everything else.
    text_ = document.dump(-1, ' ', false, json::error_handler_t::replace);
}

void PrefsStore::Fail(const std::string& problem) {
    if (problem != saveProblem_) {
        Log::Error(fmt::format("could not save prefs to {}: {}; the changes are kept in memory",
                               file_.string(), problem));
    }
    saveProblem_ = problem;
}

}  // namespace platform
