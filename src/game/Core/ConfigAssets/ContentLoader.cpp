/*
 * Turns the JSON content files into one ContentPack and collects the problems it meets in a report
 * instead of stopping at the first. Root and Reference fetch a file's text, Parse turns it into
 * JSON, and the Read overload for the asset's type fills the fields, following further file
 * references and looking template names up in the library. Referenced assets are cached by path,
 * so several referrers share one object. Some findings are kept in members during the run, such as
 * the stands dictionary and the levels without steps, because later checks need them.
 */
#include "game/Core/ConfigAssets/ContentLoader.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <exception>
#include <nlohmann/json.hpp>
#include <system_error>
#include <type_traits>

#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/LocationProgress/LocationProgressDataProvider.h"
#include "game/Obstacles/Obstacle.h"
#include "platform/di/Template.h"
#include "platform/io/OutsideJson.h"
#include "platform/io/TextFile.h"

namespace VALMOR::Core::ConfigAssets {

namespace {

using ObstacleType = Obstacles::ObstaclePrefabsProvider::ObstacleType;
using PosType = StepObstacle::PosType;
using StandSystems::StandType;

// Each entry pairs the number written in content with the name used in messages. The numbers are
// cast straight to the enumeration, so they must match its values; a number missing here is
// refused as a dictionary key.
constexpr std::array<JsonValueReader::EnumValue, 3> kStandTypeValues{{
    {0, "Simple"},
    {1, "SimpleUpDown"},
    {2, "SimpleForward"},
}};
constexpr std::array<JsonValueReader::EnumValue, 7> kPosTypeValues{{
    {0, "DefaultForPrefab"},
    {1, "Percentage"},
    {2, "MetersFromPlayer"},
    {3, "MetersFromStand"},
    {4, "VectorFromPlayer"},
    {5, "VectorFromStand"},
    {6, "VectorFromTarget"},
}};
// An entry's position is not its value: 24 and 25 follow 12, so index 13 holds 24, while
// Islands_RoundRingWall, number 13, sits at index 15. The array size is written out, so a new
// entry needs it raised.
constexpr std::array<JsonValueReader::EnumValue, 26> kObstacleTypeValues{{
    {0, "UNKNOWN"},
    {1, "SlowMotionTrigger"},
    {2, "Common_Boards"},
    {3, "Common_Helix"},
    {4, "City_BirdsRow"},
    {5, "City_Crane"},
    {6, "City_SpaceShip"},
    {7, "Clouds_Fan"},
    {8, "Clouds_HotAirBalloon"},
    {9, "Clouds_Rainbow"},
    {10, "Clouds_Shark"},
    {11, "Islands_Plank"},
    {12, "Islands_PlankWithRing"},
    {24, "Islands_PlankWithRing_V2"},
    {25, "Islands_PlankWithRing_V3"},
    {13, "Islands_RoundRingWall"},
    {14, "Islands_Windmill"},
    {15, "Islands_WindmillSlow"},
    {16, "Islands_WindmillHalf"},
    {17, "Islands_WindmillHalfSlow"},
    {18, "Lollipops_Candies"},
    {19, "Lollipops_Bracelet"},
    {20, "Tribunes_JumpingGuy"},
    {21, "Parking_Cones"},
    {22, "Parking_Gate"},
    {23, "Parking_RoadSigns"},
}};
const JsonValueReader::EnumInfo kStandTypes{"StandType", kStandTypeValues};
const JsonValueReader::EnumInfo kPosTypes{"PosType", kPosTypeValues};
const JsonValueReader::EnumInfo kObstacleTypes{"ObstacleType", kObstacleTypeValues};

ContentLoader::FileText ReadDiskFile(const std::filesystem::path& path) {
    platform::TextFile::Result file = platform::TextFile::Read(path, ContentLoader::kMaxFileBytes);
    // Failure is marked by an absent text, not by an empty one: a file that was read but holds
    // nothing still goes on to Parse.
    if (file.status != platform::TextFile::Status::Read) return {std::nullopt, std::move(file.problem)};
    return {std::move(file.text)};
}

// "cannot read file", with why when known.
std::string CannotRead(const std::string& quotedFile, const std::string& problem) {
    // Root passes an empty name because its report entry already carries the file. Reference
    // passes the quoted path because its entry belongs to the referring file.
    return fmt::format("cannot read file{}{}{}", quotedFile.empty() ? "" : " ", quotedFile,
                       problem.empty() ? "" : ": " + problem);
}

// The content-relative form of a reference ("a/../b.json" is "b.json"), or nullopt for a path that is
// absolute or leaves the content folder.
std::optional<std::string> ContentPath(const std::string& reference) {
    // Normalizing comes first so that the test below sees where the path leads: "a/../../b.json"
    // becomes "../b.json" and is refused. It also gives different spellings of one file the same
    // cache key. This works on the text alone and looks nothing up on disk.
    const std::filesystem::path path = std::filesystem::path(reference).lexically_normal();
    // The empty test has to precede *path.begin(), which needs at least one element. A reference
    // such as "a/.." normalizes to ".", the content folder itself, and is refused because it names
    // no file.
    if (path.empty() || path.has_root_path() || *path.begin() == ".." || path == ".") return std::nullopt;
    return path.generic_string();
}

// A dictionary key naming an enumeration value: its number in plain decimal ("2", not "02").
bool EnumKey(const std::string& key, const std::string& pointer, const JsonValueReader& values,
             const JsonValueReader::EnumInfo& info, std::int32_t& out) {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // A successful from_chars is not enough. For "2x" it stops before the end of the key, and "02"
    // gives 2, which prints back as "2" and so differs from the key. Were "02" accepted, it and
    // "2" could both name one value, and the dictionary would keep only one of the two entries.
    if (error != std::errc{} || end != key.data() + key.size() || std::to_string(number) != key) {
        values.Problem(pointer, fmt::format("key is not a {} number", info.typeName));
        return false;
    }
    if (!info.NameOf(number)) {
        values.Problem(pointer, fmt::format("unknown {} value {}", info.typeName, number));
        return false;
    }
    out = number;
    return true;
}

// "a level template", "an obstacle template".
std::string KindTemplate(TemplateKind kind) {
    const std::string_view name = NameOf(kind);
    return fmt::format("{} {} template", name.find_first_of("aeiou") == 0 ? "an" : "a", name);
}

// "\"Level_01\" is a level template, not a headwear template".
std::string WrongKind(const std::string& name, std::optional<TemplateKind> found, std::string_view wanted) {
    return fmt::format("\"{}\" is {}, not {}", name, found ? KindTemplate(*found) : "a template of no kind",
                       wanted);
}

}  // namespace

ContentLoader::Result ContentLoader::Load(const std::filesystem::path& contentDir,
                                          const ContentLibrary& library) {
    // Capturing contentDir by reference is enough because the reader is used only until this call
    // returns.
    const FileReader reader = [&contentDir](const std::string& file) {
        return ReadDiskFile(contentDir / file);
    };
    return Load(reader, library);
}

ContentLoader::Result ContentLoader::Load(const FileReader& reader, const ContentLibrary& library) {
    // Each load runs on a new loader, so caches, report and remembered paths start afresh and
    // nothing carries over from an earlier load.
    return ContentLoader(reader, library).Run();
}

ContentLoader::Result ContentLoader::Run() {
    // Game settings and obstacles first: steps are checked against their dictionaries.
    ContentPack pack;
    pack.GameSettings = Root<SO_GameSettings>(kGameSettingsFile);
    pack.ObstaclePrefabsConfig = Root<Obstacles::SO_ObstaclePrefabsConfig>(kObstaclesFile);
    // Set aside because ReadStep and ReadObstacle run deep inside the basic settings read below,
    // where the pack is out of reach. If a dictionary's file did not load, its pointer is null and
    // the checks against it are skipped, so one broken file does not bring a problem for every
    // step.
    if (pack.GameSettings) standsForSteps_ = pack.GameSettings->StandPrefabsHolder;
    obstaclesForSteps_ = pack.ObstaclePrefabsConfig;
    pack.BasicSettings = Root<SO_BasicSettings>(kBasicSettingsFile);
    // Compares data from both root trees, so it has to follow both reads. It also has to precede
    // the ok() test, or its finding would not hold the pack back.
    CheckLocationPictures(pack);

    Result result;
    // The report goes out in either case, the pack only when the report is ok. The question must
    // come before the report is moved into the result.
    if (report_.ok()) result.pack = std::move(pack);
    result.report = std::move(report_);
    return result;
}

template <class T>
std::shared_ptr<const T> ContentLoader::Root(const std::string& file) {
    const FileText read = reader_(file);
    if (!read.text) {
        // No field refers to a root file, so the problem is entered against the file itself, with
        // an empty pointer for the whole document.
        report_.Add(file, "", CannotRead("", read.problem));
        return nullptr;
    }
    return Parse<T>(file, *read.text);
}

template <class T>
std::shared_ptr<const T> ContentLoader::Parse(const std::string& file, const std::string& text) {
    // Works on the raw text before the JSON parser sees it; a fault found here ends the file with
    // one entry, and no parse is tried.
    if (const auto fault = platform::OutsideJson::Precheck(text)) {
        report_.Add(file, "", platform::OutsideJson::Describe(text, *fault));
        return nullptr;
    }
    nlohmann::json doc;
    // The parser throws on bad syntax. Catching it here turns the exception into a report entry,
    // so the remaining files are still read and checked.
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        report_.Add(file, "", "invalid JSON: " + platform::OutsideJson::ParseErrorText(e.what()));
        return nullptr;
    }
    // Read fills the object where it will stay, so the address that a level leaves in
    // steplessLevels_ is the one CheckLoopHasSteps later finds in the pack. The asset is returned
    // even when its fields had problems, which lets the checks that depend on it go on; null means
    // the text could not be parsed.
    auto asset = std::make_shared<T>();
    const JsonValueReader values(file, report_);
    Read(doc, values, *asset);
    return asset;
}

// Picks the cache for a referenced type at compile time. The static_assert in the last branch
// makes a new type without its own cache fail to compile there. Since caches are separate, one
// path referenced as two types is read and parsed once for each.
template <class T>
ContentLoader::Cache<T>& ContentLoader::CacheOf() {
    if constexpr (std::is_same_v<T, SO_GameLevelsPack>) {
        return packs_;
    } else if constexpr (std::is_same_v<T, SO_Level>) {
        return levels_;
    } else if constexpr (std::is_same_v<T, SO_LevelEnvironmentConfig>) {
        return environments_;
    } else if constexpr (std::is_same_v<T, SO_LevelColorsSet>) {
        return colors_;
    } else if constexpr (std::is_same_v<T, SO_LocationsSettings>) {
        return locations_;
    } else {
        static_assert(std::is_same_v<T, StandSystems::SO_StandPrefabsHolder>);
        return stands_;
    }
}

// Resolves a path held by a content field to a shared asset. The first reference reads and parses
// the file, later ones take the cached outcome, failed ones included. A file that was read but did
// not parse is cached as null without the unreadable mark, so later references to it return null
// and add no entry of their own.
template <class T>
std::shared_ptr<const T> ContentLoader::Reference(const nlohmann::json& value, const std::string& pointer,
                                                  const JsonValueReader& referrer, std::string* file) {
    if (!value.is_string()) {
        referrer.Problem(pointer, "expected a file path");
        return nullptr;
    }
    const std::optional<std::string> path = ContentPath(value.get_ref<const std::string&>());
    if (!path) {
        referrer.Problem(pointer, "file path must be relative and inside the content folder");
        return nullptr;
    }
    Cache<T>& cache = CacheOf<T>();
    auto found = cache.find(*path);
    if (found == cache.end()) {
        // Parse may call Reference again for files named inside this one, before this entry is in
        // the cache. That cannot come back to the same file and type, because references run one
        // way by type: pack to level to environment to colors. The nested calls therefore fill
        // other caches and leave this one alone.
        Loaded<T> loaded;
        const FileText read = reader_(*path);
        if (read.text) {
            loaded.asset = Parse<T>(*path, *read.text);
        } else {
            loaded.unreadable = true;
            loaded.problem = read.problem;
        }
        found = cache.emplace(*path, std::move(loaded)).first;
    }
    // Every reference to a missing file is reported; problems inside a file once.
    if (found->second.unreadable) {
        referrer.Problem(pointer, CannotRead(fmt::format("\"{}\"", *path), found->second.problem));
    }
    // The path is handed out only with an asset, so the caller's string keeps its earlier value
    // when the load failed.
    if (file && found->second.asset) *file = *path;
    return found->second.asset;
}

template <class T>
std::shared_ptr<const T> ContentLoader::Reference(JsonObjectReader& object, const char* name,
                                                  std::string* file) {
    const nlohmann::json* value = object.Member(name, Presence::Required);
    return value ? Reference<T>(*value, object.PointerOf(name), object.values(), file) : nullptr;
}

// Resolves a template name and checks that it is of the wanted kind. A null result is ambiguous:
// it stands for an authored null in an optional field as well as for a name that was refused. Only
// the report tells them apart.
const platform::Template* ContentLoader::TemplateValue(const nlohmann::json& value,
                                                       const std::string& pointer,
                                                       const JsonValueReader& values, Presence presence,
                                                       TemplateKind kind) const {
    if (value.is_null()) {
        if (presence == Presence::Required) values.Problem(pointer, "a template name is required");
        return nullptr;
    }
    if (!value.is_string()) {
        values.Problem(pointer, presence == Presence::Required ? "expected a template name"
                                                               : "expected a template name or null");
        return nullptr;
    }
    const auto& name = value.get_ref<const std::string&>();
    const platform::Template* found = library_.Find(name);
    if (!found) {
        values.Problem(pointer, fmt::format("unknown template \"{}\"", name));
        return nullptr;
    }
    const std::optional<TemplateKind> foundKind = library_.KindOf(*found);
    // An optional without a value never equals a kind, so a template that has none is refused here
    // as well, and WrongKind words it as "a template of no kind".
    if (foundKind != kind) {
        values.Problem(pointer, WrongKind(name, foundKind, KindTemplate(kind)));
        return nullptr;
    }
    return found;
}

const platform::Template* ContentLoader::TemplateField(JsonObjectReader& object, const char* name,
                                                       Presence presence, TemplateKind kind) const {
    const nlohmann::json* value = object.Member(name, presence);
    return value ? TemplateValue(*value, object.PointerOf(name), object.values(), presence, kind) : nullptr;
}

void ContentLoader::Read(const nlohmann::json& doc, const JsonValueReader& values, SO_BasicSettings& out) {
    JsonObjectReader o(doc, "", values);
    o.Float("LoadingScreenFadeInDuration", out.LoadingScreenFadeInDuration, Presence::Optional, 0.0f, 3.0f);
    o.Float("LoadingScreenFadeOutDuration", out.LoadingScreenFadeOutDuration, Presence::Optional, 0.0f, 3.0f);
    // A balance below 0 is one the save store would refuse to load.
    o.Int("PlayerBalanceStartCoins", out.PlayerBalanceStartCoins, Presence::Optional, 0);
    o.Bool("DebugLevelsLoadings", out.DebugLevelsLoadings, Presence::Optional);
    o.Int("CustomStartLevel", out.CustomStartLevel, Presence::Optional);
    // This one reference loads the whole level tree, with its steps, environments and colors, so
    // the step checks run inside it. The path is kept in packFile_ for the message of
    // CheckLocationPictures.
    out.LevelsPack = Reference<SO_GameLevelsPack>(o, "LevelsPack", &packFile_);
    o.Finish();
}

void ContentLoader::Read(const nlohmann::json& doc, const JsonValueReader& values, SO_GameLevelsPack& out) {
    JsonObjectReader o(doc, "", values);
    if (const nlohmann::json* list = o.Member("GameLevels", Presence::Required)) {
        const std::string pointer = o.PointerOf("GameLevels");
        if (values.Array(*list, pointer)) {
            if (list->empty()) values.Problem(pointer, "the pack must hold at least one level");
            for (std::size_t i = 0; i < list->size(); ++i) {
                // A level that failed to load is still added, as null, so indexes and count match
                // the authored list. Both CheckLoopHasSteps and CheckLocationPictures go by that
                // count.
                out.GameLevels.push_back(
                    Reference<SO_Level>((*list)[i], JsonValueReader::Child(pointer, i), values));
            }
            CheckLoopHasSteps(out, pointer, values);
        }
    }
    o.Finish();
}

void ContentLoader::CheckLoopHasSteps(const SO_GameLevelsPack& pack, const std::string& pointer,
                                      const JsonValueReader& values) const {
    const std::size_t count = pack.GameLevels.size();
    if (count == 0) return;
    // Selects the levels that play repeats: with one level that is index 0, with three levels
    // indexes 1 and 2, since the first is left out after the first pass. A single level among them
    // that is not known to be stepless ends the check without a problem, and a null entry does so
    // too.
    const std::size_t first = count == 1 ? 0 : 1;
    for (std::size_t i = first; i < count; ++i) {
        // Only levels authored with no steps count: one that did not load is reported already.
        if (!steplessLevels_.contains(pack.GameLevels[i].get())) return;
    }
    // A level without steps is won as it starts, and the next one loads.
    if (count == 1) {
        values.Problem(pointer, "the only level has no steps: play would load it again and again");
    } else if (count == 2) {
        values.Problem(pointer,
                       "level 2, which play loops over after the first pass, has no steps: play would load "
                       "it again and again");
    } else {
        values.Problem(pointer,
                       fmt::format("levels 2 to {}, which play loops over after the first pass, have "
                                   "no steps: play would load them one after another for ever",
                                   count));
    }
}

void ContentLoader::Read(const nlohmann::json& doc, const JsonValueReader& values, SO_Level& out) {
    JsonObjectReader o(doc, "", values);
    out.LevelEnvironmentConfig = Reference<SO_LevelEnvironmentConfig>(o, "LevelEnvironmentConfig");
    out.LevelPrefab = TemplateField(o, "LevelPrefab", Presence::Required, TemplateKind::Level);
    o.Int("BallsLimit", out.BallsLimit, Presence::Optional, 1);
    if (const nlohmann::json* steps = o.Member("LevelSteps", Presence::Required)) {
        const std::string pointer = o.PointerOf("LevelSteps");
        if (values.Array(*steps, pointer)) {
            if (steps->empty()) {
                values.Warning(pointer, "a level without steps is won as soon as it starts");
                // Noted here, where an empty array was really authored. An empty LevelSteps in the
                // finished level would prove less, because it is also what remains when the field
                // was missing or was no array.
                steplessLevels_.insert(&out);
            }
            // Sized once before the loop, so each step is read into its final place. Steps beyond
            // the limit are reported as one problem and not looked at.
            out.LevelSteps.resize(
                WithinLimit(*steps, pointer, values, kMaxStepsPerLevel, "steps", "a level"));
            std::size_t obstacles = 0;
            for (std::size_t i = 0; i < out.LevelSteps.size(); ++i) {
                ReadStep((*steps)[i], JsonValueReader::Child(pointer, i), values, out.LevelSteps[i]);
                // The limit for a single step does not bound the sum over many steps, so the level
                // has a limit of its own. Only obstacles kept after the cut in ReadStep are
                // counted; those over a step's limit have been reported there.
                obstacles += out.LevelSteps[i].Obstacles.size();
            }
            if (obstacles > kMaxObstaclesPerLevel) {
                values.Problem(pointer, fmt::format("{} obstacles in all; a level holds at most {}",
                                                    obstacles, kMaxObstaclesPerLevel));
            }
        }
    }
    o.Finish();
}

// Gives the number of items to read, and reports the array when it is too long. With a limit of
// 10, an array of 12 is reported and gives 10, while one of exactly 10 passes. Callers size their
// vectors by the result, which keeps an oversized file from growing them further.
std::size_t ContentLoader::WithinLimit(const nlohmann::json& array, const std::string& pointer,
                                       const JsonValueReader& values, std::size_t limit, const char* what,
                                       const char* holder) {
    if (array.size() <= limit) return array.size();
    values.Problem(pointer, fmt::format("{} {}; {} holds at most {}", array.size(), what, holder, limit));
    return limit;
}

void ContentLoader::ReadStep(const nlohmann::json& value, const std::string& pointer,
                             const JsonValueReader& values, LevelStep& out) const {
    JsonObjectReader o(value, pointer, values);
    // Remembered because the obstacles' default places are tried with this distance. If it could
    // not be read, they get nullopt and that trial is left out, as it would test a distance nobody
    // authored.
    const bool distanceRead = o.Int("Distance", out.Distance, Presence::Required, 1);
    // The order of the conditions matters: the stand is looked up only once it was read, and only
    // when there is a dictionary to look in.
    if (o.Enum("Stand", out.Stand, Presence::Required, kStandTypes) && standsForSteps_ &&
        !standsForSteps_->StandsDictionary.contains(out.Stand)) {
        const auto number = static_cast<std::int32_t>(out.Stand);
        values.Problem(o.PointerOf("Stand"), fmt::format("stand type {} ({}) has no template in {}", number,
                                                         kStandTypes.NameOf(number), standsFile_));
    }
    if (const nlohmann::json* obstacles = o.Member("Obstacles", Presence::Optional)) {
        const std::string listPointer = o.PointerOf("Obstacles");
        if (values.Array(*obstacles, listPointer)) {
            out.Obstacles.resize(
                WithinLimit(*obstacles, listPointer, values, kMaxObstaclesPerStep, "obstacles", "a step"));
            for (std::size_t i = 0; i < out.Obstacles.size(); ++i) {
                ReadObstacle((*obstacles)[i], JsonValueReader::Child(listPointer, i), values,
                             distanceRead ? std::optional<int>(out.Distance) : std::nullopt,
                             out.Obstacles[i]);
            }
        }
    }
    o.Finish();
}

void ContentLoader::ReadObstacle(const nlohmann::json& value, const std::string& pointer,
                                 const JsonValueReader& values, std::optional<int> stepDistance,
                                 StepObstacle& out) const {
    JsonObjectReader o(value, pointer, values);
    const bool typeKnown = o.Enum("ObstacleType", out.ObstacleType, Presence::Required, kObstacleTypes);
    // Becomes true only for a type found in the obstacle dictionary. It stays false for UNKNOWN,
    // for an unreadable type and when no dictionary was loaded, and CheckDefaultPlace relies on
    // that for its own lookup.
    bool placeable = false;
    if (typeKnown && out.ObstacleType == ObstacleType::UNKNOWN) {
        values.Warning(o.PointerOf("ObstacleType"), "UNKNOWN (0) is no obstacle; the level builder skips it");
    } else if (typeKnown && obstaclesForSteps_) {
        placeable = obstaclesForSteps_->EnumToPrefabDict.contains(out.ObstacleType);
        if (!placeable) {
            const auto number = static_cast<std::int32_t>(out.ObstacleType);
            values.Problem(o.PointerOf("ObstacleType"),
                           fmt::format("obstacle type {} ({}) has no template in {}", number,
                                       kObstacleTypes.NameOf(number), kObstaclesFile));
        }
    }
    const bool ruleKnown = o.Enum("PositionType", out.PositionType, Presence::Required, kPosTypes);
    // A default place can be tried only when type, rule and distance are all known; where one is
    // not, its problem has its own report entry or the obstacle is skipped.
    if (placeable && ruleKnown && stepDistance && out.PositionType == PosType::DefaultForPrefab) {
        CheckDefaultPlace(out, *stepDistance, o.PointerOf("PositionType"), values);
    }
    // The field the rule reads must be authored; the others are optional and unused.
    const auto rule = [&](PosType type) {
        // PositionType 3, for instance, makes MetersFromStand required and leaves the other rule
        // fields optional. If PositionType itself could not be read, all of them are optional, so
        // that one mistake does not bring a string of missing fields with it.
        return ruleKnown && out.PositionType == type ? Presence::Required : Presence::Optional;
    };
    o.Float("MetersFromPlayer", out.MetersFromPlayer, rule(PosType::MetersFromPlayer));
    o.Float("MetersFromStand", out.MetersFromStand, rule(PosType::MetersFromStand));
    o.Float("Percentage", out.Percentage, rule(PosType::Percentage), 0.0f, 100.0f);
    // Optional under every rule, Percentage included, so leaving it out is no problem.
    o.Float("PercentageHeight", out.PercentageHeight, Presence::Optional);
    o.Vector3("VectorFromPlayer", out.VectorFromPlayer, rule(PosType::VectorFromPlayer));
    o.Vector3("VectorFromStand", out.VectorFromStand, rule(PosType::VectorFromStand));
    o.Vector3("VectorFromTarget", out.VectorFromTarget, rule(PosType::VectorFromTarget));
    o.Finish();
}

void ContentLoader::CheckDefaultPlace(const StepObstacle& obstacle, int stepDistance,
                                      const std::string& pointer, const JsonValueReader& values) const {
    // ReadObstacle calls this only for a type it found in the dictionary, so obstaclesForSteps_ is
    // set and at() has an entry to return.
    const platform::Template& recipe = *obstaclesForSteps_->EnumToPrefabDict.at(obstacle.ObstacleType);
    // Obstacle templates carry an Obstacle prototype: the library refuses them otherwise.
    const auto& prototype = *recipe.Prototype<Obstacles::Obstacle>();
    // Where the step lies does not change whether its place can be computed, only its distance does.
    const platform::Vector3 stand{0.0f, 0.0f, static_cast<float>(stepDistance)};
    // The computed position is dropped; what counts is whether the call throws. An exception
    // becomes a problem at the obstacle's PositionType, so the fault shows while content loads and
    // not when a level is built.
    try {
        prototype.GetDefaultSpawnPosition(platform::Vector3(0.0f), stand, stand, stepDistance);
    } catch (const std::exception& e) {
        values.Problem(pointer,
                       fmt::format("the default place of {} cannot be found for step distance {}: {}",
                                   recipe.name(), stepDistance, e.what()));
    }
}

void ContentLoader::Read(const nlohmann::json& doc, const JsonValueReader& values,
                         SO_LevelEnvironmentConfig& out) {
    JsonObjectReader o(doc, "", values);
    out.LevelColorsSet = Reference<SO_LevelColorsSet>(o, "LevelColorsSet");
    out.LevelColumnPrefab = TemplateField(o, "LevelColumnPrefab", Presence::Required, TemplateKind::Column);
    // The one field of the environment that content may leave out or set to null. The pointer is
    // then null without a problem, so code that uses it has to expect that.
    out.BackgroundObjectsPrefab =
        TemplateField(o, "BackgroundObjectsPrefab", Presence::Optional, TemplateKind::Background);
    o.Finish();
}

void ContentLoader::Read(const nlohmann::json& doc, const JsonValueReader& values, SO_LevelColorsSet& out) {
    JsonObjectReader o(doc, "", values);
    o.Color("FogHorizontalColor", out.FogHorizontalColor, Presence::Required);
    o.Color("FogVerticalColor", out.FogVerticalColor, Presence::Required);
    o.Color("BackgroundColor", out.BackgroundColor, Presence::Required);
    o.Finish();
}

void ContentLoader::Read(const nlohmann::json& doc, const JsonValueReader& values, SO_GameSettings& out) {
    JsonObjectReader o(doc, "", values);
    ReadSkinSet(o, out.PlayerSkinSet);
    o.Vector3("BallThrowTorqueForce", out.BallThrowTorqueForce, Presence::Optional);
    out.PlayerPrefab = TemplateField(o, "PlayerPrefab", Presence::Required, TemplateKind::Player);
    out.BallPrefab = TemplateField(o, "BallPrefab", Presence::Required, TemplateKind::Ball);
    // The path is kept in standsFile_ so that ReadStep can name the dictionary's file when a stand
    // type has no template. The obstacle dictionary needs no such member, its file name being a
    // constant.
    out.StandPrefabsHolder =
        Reference<StandSystems::SO_StandPrefabsHolder>(o, "StandPrefabsHolder", &standsFile_);
    out.LocationsSettings = Reference<SO_LocationsSettings>(o, "LocationsSettings", &locationsFile_);
    o.Finish();
}

void ContentLoader::ReadSkinSet(JsonObjectReader& settings, SkinSet& out) const {
    const nlohmann::json* value = settings.Member("PlayerSkinSet", Presence::Required);
    if (!value) return;
    // The skin set is an object inside the settings file, not a file of its own. Starting its
    // reader at the member's pointer makes problems show the full path, such as
    // /PlayerSkinSet/HairPrefab.
    JsonObjectReader o(*value, settings.PointerOf("PlayerSkinSet"), settings.values());
    o.Name("UniformTexture", out.UniformTexture, Presence::Required);
    o.Name("SkinMaterial", out.SkinMaterial, Presence::Required);
    // A skin without hair is allowed: both an absent field and null give a null pointer and no
    // problem.
    out.HairPrefab = TemplateField(o, "HairPrefab", Presence::Optional, TemplateKind::HeadWear);
    o.Finish();
}

void ContentLoader::Read(const nlohmann::json& doc, const JsonValueReader& values,
                         SO_LocationsSettings& out) {
    JsonObjectReader o(doc, "", values);
    if (const nlohmann::json* list = o.Member("LocationsSpritesList", Presence::Required)) {
        const std::string pointer = o.PointerOf("LocationsSpritesList");
        if (values.Array(*list, pointer)) {
            if (list->empty()) values.Problem(pointer, "the locations bar needs at least one picture");
            // Sized to the authored list, so a refused name still takes up its place and
            // CheckLocationPictures compares the number of pictures the author listed.
            out.LocationsSpritesList.resize(list->size());
            for (std::size_t i = 0; i < list->size(); ++i) {
                const std::string itemPointer = JsonValueReader::Child(pointer, i);
                std::string& name = out.LocationsSpritesList[i];
                if (values.Name((*list)[i], itemPointer, name) && !library_.IsLocationPicture(name)) {
                    // The name may belong to a template. The message then says what kind of
                    // template it is, which helps more than calling the name unknown.
                    const platform::Template* named = library_.Find(name);
                    values.Problem(itemPointer,
                                   named ? WrongKind(name, library_.KindOf(*named), "a location picture")
                                         : fmt::format("unknown location picture \"{}\"", name));
                }
            }
        }
    }
    o.Finish();
}

void ContentLoader::CheckLocationPictures(const ContentPack& pack) {
    // The comparison needs both the picture list and the level list. If either is absent, its own
    // failure has been reported and there is nothing to count.
    if (!pack.GameSettings || !pack.GameSettings->LocationsSettings || !pack.BasicSettings ||
        !pack.BasicSettings->LevelsPack) {
        return;
    }
    const std::size_t pictures = pack.GameSettings->LocationsSettings->LocationsSpritesList.size();
    const std::size_t levels = pack.BasicSettings->LevelsPack->GameLevels.size();
    constexpr auto kLevelsALocation =
        static_cast<std::size_t>(LocationProgress::LocationProgressDataProvider::LocationPartsCount);
    // The last level's location is the furthest the bar shows; no picture at all is reported already.
    const std::size_t needed = levels == 0 ? 0 : (levels - 1) / kLevelsALocation + 1;
    // If a location spanned 5 levels, 11 levels would need (11 - 1) / 5 + 1 = 3 pictures and 10
    // levels only 2. The case of no levels is set apart above because 0 - 1 would wrap round to a
    // huge unsigned number. Spare pictures are no problem.
    if (pictures == 0 || pictures >= needed) return;
    // Entered into the report directly, since the finding concerns two files and no reader is open
    // on either. It is placed at the picture list, the message naming the pack as the other side.
    report_.Add(locationsFile_, "/LocationsSpritesList",
                fmt::format("{} picture{} for the {} levels of {}: the bar shows a picture for every "
                            "location of {} levels, so it needs {}",
                            pictures, pictures == 1 ? "" : "s", levels, packFile_, kLevelsALocation, needed));
}

void ContentLoader::Read(const nlohmann::json& doc, const JsonValueReader& values,
                         StandSystems::SO_StandPrefabsHolder& out) {
    JsonObjectReader o(doc, "", values);
    if (const nlohmann::json* dict = o.Member("StandsDictionary", Presence::Required)) {
        const std::string pointer = o.PointerOf("StandsDictionary");
        if (values.Object(*dict, pointer)) {
            for (const auto& [key, entry] : dict->items()) {
                const std::string entryPointer = JsonValueReader::Child(pointer, key);
                std::int32_t number = 0;
                const bool known = EnumKey(key, entryPointer, values, kStandTypes, number);
                // Looked up even when the key was refused, so an entry with both a bad key and a
                // bad template gets both problems in one run.
                const platform::Template* stand =
                    TemplateValue(entry, entryPointer, values, Presence::Required, TemplateKind::Stand);
                // A refused entry stays out of the dictionary, so steps that use its stand type
                // are reported as well, as having no template.
                if (known && stand) {
                    out.StandsDictionary.emplace(static_cast<StandType>(number), stand);
                }
            }
        }
    }
    o.Finish();
}

void ContentLoader::Read(const nlohmann::json& doc, const JsonValueReader& values,
                         Obstacles::SO_ObstaclePrefabsConfig& out) {
    JsonObjectReader o(doc, "", values);
    if (const nlohmann::json* dict = o.Member("EnumToPrefabDict", Presence::Required)) {
        const std::string pointer = o.PointerOf("EnumToPrefabDict");
        if (values.Object(*dict, pointer)) {
            for (const auto& [key, entry] : dict->items()) {
                const std::string entryPointer = JsonValueReader::Child(pointer, key);
                std::int32_t number = 0;
                // Unlike the stands dictionary, a refused key ends the entry here, and its
                // template name is not checked until the key is right.
                if (!EnumKey(key, entryPointer, values, kObstacleTypes, number)) continue;
                if (number == static_cast<std::int32_t>(ObstacleType::UNKNOWN)) {
                    // The provider never looks UNKNOWN up.
                    values.Problem(entryPointer, "UNKNOWN cannot have a template");
                    continue;
                }
                // Only templates of the obstacle kind get in. Registration gave these an Obstacle
                // prototype, which CheckDefaultPlace dereferences without asking again.
                if (const platform::Template* obstacle = TemplateValue(
                        entry, entryPointer, values, Presence::Required, TemplateKind::Obstacle)) {
                    out.EnumToPrefabDict.emplace(static_cast<ObstacleType>(number), obstacle);
                }
            }
        }
    }
    o.Finish();
}

}  // namespace VALMOR::Core::ConfigAssets
