// libFuzzer target for the prefs store. The input is the text of prefs.json, read from a real file as
// at start-up. Whatever the text, the store must start: either it reads the file, or it moves the file
// aside byte for byte as prefs.json.bad, warns naming the file, and starts empty. What a store that
// read the file saves, a new store must read back and save unchanged; the game's settings record kept
// in it must read back as it writes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "ScratchFile.h"
#include "game/Core/Save/MainSaveData.h"
#include "platform/log/Log.h"
#include "platform/store/PrefsStore.h"

namespace {

using platform::LogLevel;
using platform::PrefsStore;
using VALMOR::Core::Save::MainSaveData;

// Keeps the lines of one input, and keeps them off stderr: a rejected file is the common case here.
class LineSink final : public platform::LogSink {
public:
    void Write(LogLevel level, std::string_view text) override {
        lines.push_back({level, std::string(text)});
    }

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WarnedAbout(const LineSink& sink, const std::string& file) {
    for (const auto& line : sink.lines) {
        if (line.level == LogLevel::Warning && line.text.find(file) != std::string::npos) return true;
    }
    return false;
}

// The store as the game reads it: the settings record is a JSON text kept under one key.
void CheckSettingsRecord(const PrefsStore& store) {
    constexpr const char* kMainSaveDataKey = "MainSaveData";
    if (!store.HasKey(kMainSaveDataKey)) return;
    const auto record = MainSaveData::FromJson(store.GetString(kMainSaveDataKey));
    if (!record) return;
    const auto again = MainSaveData::FromJson(record->ToJson());
    if (!again || *again != *record) Fail("the settings record does not read back as it was written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile scratch("prefs.json");
    static LineSink sink;
    platform::Log::SetSink(&sink);
    sink.lines.clear();

    const std::filesystem::path& file = scratch.Path();
    std::filesystem::path aside = file;
    aside += ".bad";
    scratch.Write(data, size);

    PrefsStore store(file);
    if (store.IsDirty()) Fail("loading made the store dirty");
    if (!std::filesystem::exists(file)) {
        // Rejected: nothing of the player's file may be lost, and the warning says which file it was.
        if (ReadText(aside) != std::string_view(reinterpret_cast<const char*>(data), size)) {
            Fail("the rejected file was not kept unchanged beside the store");
        }
        if (!WarnedAbout(sink, file.string())) Fail("a rejected file gave no warning naming it");
        return 0;
    }
    if (std::filesystem::exists(aside)) Fail("a file that was read was also moved aside");
    CheckSettingsRecord(store);

    // Save and read back twice: the first save writes the store's own form, the second must repeat it.
    store.Save();
    if (store.IsDirty()) Fail("saving failed");
    const std::string saved = ReadText(file);
    PrefsStore reloaded(file);
    if (!std::filesystem::exists(file)) Fail("the store could not read back what it saved");
    reloaded.Save();
    if (ReadText(file) != saved) Fail("saving what was read back changed the file");
    return 0;
}
