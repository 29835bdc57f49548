#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "game/Core/ConfigAssets/ContentPack.h"
#include "game/Core/ConfigAssets/ContentReport.h"
#include "game/Core/ConfigAssets/JsonObjectReader.h"
#include "game/Core/ConfigAssets/TemplateKind.h"

namespace VALMOR::Core::ConfigAssets {

class ContentLibrary;

// Loads and checks the content folder. Roots: "basic_settings.json", "game_settings.json" and
// "obstacles.json"; every other asset file is reached through a reference, a path relative to the
// content folder ("levels/level_01.json"), and read once however many assets refer to it. Field
// names are the data model's; enumerations are their numbers; templates are names registered in the
// library, each of the kind its field needs; a dictionary keyed by an enumeration is an object with
// the numbers as member names ({"0": "Stand_Simple"}). Fields with a default may be left out;
// references, except the optional ones (background objects, hair), may not. Besides types and ranges
// it checks what would otherwise fail or stall in play: every step's stand type has a stand template,
// every obstacle kind placed (UNKNOWN aside) has an obstacle template, every default placement can be
// computed for its step's distance, the locations bar has a picture for every location, the levels
// the game loops over are not all without steps, and no level is bigger than the limits below. Every
// problem is collected; bad input never throws.
class ContentLoader {
public:
    struct Result {
        // Present only when the report is ok().
        std::optional<ContentPack> pack;
        ContentReport report;
    };

    // A file's text, or the lack of it with why when that is known. Readers of files kept in memory
    // give the text or nullopt.
    struct FileText {
        FileText(std::optional<std::string> fileText) : text(std::move(fileText)) {}
        FileText(std::optional<std::string> fileText, std::string why)
            : text(std::move(fileText)), problem(std::move(why)) {}

        std::optional<std::string> text;
        // When there is no text: what went wrong ("too big: ..."); may be empty.
        std::string problem;
    };
    // The text of a file given its content-relative path.
    using FileReader = std::function<FileText(const std::string& relativePath)>;

    static constexpr const char* kBasicSettingsFile = "basic_settings.json";
    static constexpr const char* kGameSettingsFile = "game_settings.json";
    static constexpr const char* kObstaclesFile = "obstacles.json";

    // The largest content file read from disk; larger ones are refused unread.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
    // Every step and obstacle of a level is built when it loads and simulated while it plays: these
    // keep a level playable, far beyond what a level is authored with.
    static constexpr std::size_t kMaxStepsPerLevel = 64;
    static constexpr std::size_t kMaxObstaclesPerStep = 64;
    static constexpr std::size_t kMaxObstaclesPerLevel = 256;

    // Reads from the folder on disk.
    static Result Load(const std::filesystem::path& contentDir, const ContentLibrary& library);
    // Reads through `reader` (tests and fuzzing keep files in memory).
    static Result Load(const FileReader& reader, const ContentLibrary& library);

private:
    using Presence = JsonObjectReader::Presence;

    template <class T>
    struct Loaded {
        std::shared_ptr<const T> asset;  // null when the file could not be read or parsed
        bool unreadable = false;
        std::string problem;  // why it was unreadable, when known
    };
    template <class T>
    using Cache = std::map<std::string, Loaded<T>>;

    ContentLoader(const FileReader& reader, const ContentLibrary& library)
        : reader_(reader), library_(library) {}

    Result Run();

    // A root file; null when it cannot be read or parsed.
    template <class T>
    std::shared_ptr<const T> Root(const std::string& file);
    // The asset of the file a reference names; problems with the reference itself are reported at
    // `pointer` of the referring file.
    // `file`, when given, receives the content-relative path of the asset returned.
    template <class T>
    std::shared_ptr<const T> Reference(const nlohmann::json& value, const std::string& pointer,
                                       const JsonValueReader& referrer, std::string* file = nullptr);
    template <class T>
    std::shared_ptr<const T> Reference(JsonObjectReader& object, const char* name,
                                       std::string* file = nullptr);
    template <class T>
    std::shared_ptr<const T> Parse(const std::string& file, const std::string& text);
    template <class T>
    Cache<T>& CacheOf();

    // The template a name refers to, when it is registered and of `kind`.
    const platform::Template* TemplateValue(const nlohmann::json& value, const std::string& pointer,
                                            const JsonValueReader& values, Presence presence,
                                            TemplateKind kind) const;
    const platform::Template* TemplateField(JsonObjectReader& object, const char* name, Presence presence,
                                            TemplateKind kind) const;

    void Read(const nlohmann::json& doc, const JsonValueReader& values, SO_BasicSettings& out);
    void Read(const nlohmann::json& doc, const JsonValueReader& values, SO_GameLevelsPack& out);
    void Read(const nlohmann::json& doc, const JsonValueReader& values, SO_Level& out);
    void Read(const nlohmann::json& doc, const JsonValueReader& values, SO_LevelEnvironmentConfig& out);
    void Read(const nlohmann::json& doc, const JsonValueReader& values, SO_LevelColorsSet& out);
    void Read(const nlohmann::json& doc, const JsonValueReader& values, SO_GameSettings& out);
    void Read(const nlohmann::json& doc, const JsonValueReader& values, SO_LocationsSettings& out);
    void Read(const nlohmann::json& doc, const JsonValueReader& values,
              StandSystems::SO_StandPrefabsHolder& out);
    void Read(const nlohmann::json& doc, const JsonValueReader& values,
              Obstacles::SO_ObstaclePrefabsConfig& out);
    void ReadStep(const nlohmann::json& value, const std::string& pointer, const JsonValueReader& values,
                  LevelStep& out) const;
    // `stepDistance`: the step's, when it was read.
    void ReadObstacle(const nlohmann::json& value, const std::string& pointer, const JsonValueReader& values,
                      std::optional<int> stepDistance, StepObstacle& out) const;
    // The level builder asks the template's prototype for a default place; what it would raise there
    // is reported at `pointer`.
    void CheckDefaultPlace(const StepObstacle& obstacle, int stepDistance, const std::string& pointer,
                           const JsonValueReader& values) const;
    // Elements of the array at `pointer` to read: all, or the first `limit` with the excess reported.
    static std::size_t WithinLimit(const nlohmann::json& array, const std::string& pointer,
                                   const JsonValueReader& values, std::size_t limit, const char* what,
                                   const char* holder);
    // After the first pass play loops over every level but the first (over the only one of a pack of
    // one): a level without steps is won as it starts, so one of those must have a step, or levels
    // would load one after another for ever.
    void CheckLoopHasSteps(const SO_GameLevelsPack& pack, const std::string& pointer,
                           const JsonValueReader& values) const;
    // The locations bar shows a picture for the location of every level of the pack.
    void CheckLocationPictures(const ContentPack& pack);
    void ReadSkinSet(JsonObjectReader& settings, SkinSet& out) const;

    const FileReader& reader_;
    const ContentLibrary& library_;
    ContentReport report_;

    Cache<SO_GameLevelsPack> packs_;
    Cache<SO_Level> levels_;
    Cache<SO_LevelEnvironmentConfig> environments_;
    Cache<SO_LevelColorsSet> colors_;
    Cache<SO_LocationsSettings> locations_;
    Cache<StandSystems::SO_StandPrefabsHolder> stands_;

    // What steps are checked against; null when the file did not load.
    std::shared_ptr<const StandSystems::SO_StandPrefabsHolder> standsForSteps_;
    // Levels authored with an empty step list.
    std::set<const SO_Level*> steplessLevels_;
    std::string standsFile_;
    std::string packFile_;
    std::string locationsFile_;
    std::shared_ptr<const Obstacles::SO_ObstaclePrefabsConfig> obstaclesForSteps_;
};

}  // namespace VALMOR::Core::ConfigAssets
