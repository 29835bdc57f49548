#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class DiskSyncer;

// The persistent store of integers and strings: `{"ints":{...},"strings":{...}}` in one JSON file.
//
// Changes stay in memory until Save(), which replaces the file atomically (a crash leaves the old file
// or the new one, never part of one). Nothing touches the disk before the first Save(). Main thread only.
//
// Nothing stored is ever destroyed by the store itself:
// - A file that cannot be read as a whole (not JSON, not of this shape, a NUL byte, too big) is kept
//   aside under the first free name of "<file>.bad", "<file>.bad.1", "<file>.bad.2", ... with a warning
//   naming the problem, and the store starts empty. Until that has worked, Save refuses to replace it.
// - One value the store cannot hold (a fraction or a number past int under "ints", a non-string under
//   "strings") is warned about with its key, reads as absent, and is written back as it was until the
//   key is set or deleted.
// - When such a value, or a value of the other type, is replaced, the Save that writes the change
//   first keeps a copy of the file as it was under the next free ".bad" name.
// A missing file is an empty store.
class PrefsStore {
public:
    // Real prefs are a few hundred bytes; a larger file is refused as unreadable before it is read.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    enum class Kind { Missing, Int, String, Unreadable };

    explicit PrefsStore(std::filesystem::path file);
    PrefsStore(PrefsStore&&) noexcept;
    PrefsStore& operator=(PrefsStore&&) noexcept;
    // Waits for the disk flushes still under way.
    ~PrefsStore();

    const std::filesystem::path& File() const { return file_; }
    // The other files the store of `file` makes beside it: the temporary file Save renames over it,
    // and the copies kept aside ("<file>.bad", "<file>.bad.1", ...).
    static std::filesystem::path TemporaryFileOf(const std::filesystem::path& file);
    static bool IsKeptAsideCopyOf(const std::filesystem::path& candidate, const std::filesystem::path& file);

    // True for a key of any kind, unreadable ones included.
    bool HasKey(std::string_view key) const;
    Kind KindOf(std::string_view key) const;
    // A key holds one type: reading it as the other type, or reading an unreadable key, gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // Replaces whatever the key held, of either type.
    void SetInt(std::string_view key, int value);
    // Strings are UTF-8; invalid bytes are written as U+FFFD.
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole store now, or, once frames save it (SaveAtFrameEnds), at the end of the frame.
    // On failure logs an error naming the path (not again while the same failure repeats), keeps
    // everything in memory and stays dirty, so a later Save can still succeed. A store whose file would
    // be over kMaxFileBytes, which reading refuses, is not written: the old file stays.
    void Save();
    // From now on Save only asks for a write, and EndFrame makes it: the saves of one frame are one
    // write, and its flush to the disk is made off the frame. Renamed into place within the frame, the
    // new file survives the program being killed at any moment after it.
    void SaveAtFrameEnds();
    // The frame's write, if it asked for one; reports flushes that failed since.
    void EndFrame();
    // Writes now what was asked for and waits until every write is on the disk: before the program
    // ends.
    void Flush();
    // Why the latest Save did not write, nullopt when it did or none was made.
    const std::optional<std::string>& SaveProblem() const { return saveProblem_; }
    // True when memory differs from what was last loaded or saved.
    bool IsDirty() const { return dirty_; }

private:
    // A value kept only to be written back: its member ("ints" or "strings") and its JSON text.
    struct Unreadable {
        bool inInts = false;
        std::string json;
        bool operator==(const Unreadable&) const = default;
    };
    using Value = std::variant<int, std::string, Unreadable>;
    using Entries = std::map<std::string, Value, std::less<>>;

    void Load();
    // The whole store to the file; `syncer` takes its flushes to the disk, or null to make them now.
    void Write(DiskSyncer* syncer);
    // The file's text into text_. Plainly when every key and string is plain text and no value is
    // kept unreadable (false otherwise), which allocates nothing once text_ has grown; the JSON
    // library writes the rest, the same text for what both can write.
    bool WritePlainly();
    void WriteThroughJson();
    // Fills `entries` from the file's text, or returns what is wrong with the file as a whole (entries
    // then partly filled). `unreadable` gets one line for each value kept as Unreadable.
    static std::optional<std::string> Parse(const std::string& text, Entries& entries,
                                            std::vector<std::string>& unreadable);
    enum class Keeping { Move, Copy };
    // Moves or copies the file to the first free ".bad" name, set in `aside`; on failure returns why.
    std::optional<std::string> KeepUnderBadName(Keeping keeping, std::filesystem::path& aside) const;
    void Set(std::string_view key, Value value);
    // Logs why Save did not write, unless that is what it logged last time, and keeps it.
    void Fail(const std::string& problem);

    std::filesystem::path file_;
    std::filesystem::path directory_;  // file_'s, and the temporary file beside it
    std::filesystem::path temporary_;
    Entries entries_;
    bool dirty_ = false;
    // An unreadable file is still where Save would write.
    bool keepAsidePending_ = false;
    // A value has been replaced by one of another kind, or an unreadable one replaced or deleted: Save
    // keeps a copy of the file as it was before it writes.
    bool keepFileOnSave_ = false;
    std::optional<std::string> saveProblem_;
    bool savesAtFrameEnds_ = false;
    bool saveRequested_ = false;
    std::unique_ptr<DiskSyncer> syncer_;  // made by the first write at a frame's end
    std::string text_;                    // the latest file text
};

}  // namespace platform
