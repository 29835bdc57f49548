#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// The persistent store of integers and strings: `{"ints":{...},"strings":{...}}` in one JSON file.
//
// Changes stay in memory until Save(), which replaces the file atomically (a crash leaves the old file
// or the new one, never part of one). A file that cannot be read is kept aside as "<file>.bad" with a
// warning naming the problem, and the store starts empty; a missing file is an empty store. Nothing
// touches the disk before the first Save(). Main thread only.
class PrefsStore {
public:
    explicit PrefsStore(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }

    bool HasKey(std::string_view key) const;
    // A key holds one type: reading it as the other type gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // Replaces whatever the key held, of either type.
    void SetInt(std::string_view key, int value);
    // Strings are UTF-8; invalid bytes are written as U+FFFD.
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole store now. On failure logs an error naming the path, keeps everything in memory
    // and stays dirty, so a later Save can still succeed.
    void Save();
    // True when memory differs from what was last loaded or saved.
    bool IsDirty() const { return dirty_; }

private:
    using Value = std::variant<int, std::string>;

    void Load();
    void Set(std::string_view key, Value value);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> entries_;
    bool dirty_ = false;
};

}  // namespace platform
