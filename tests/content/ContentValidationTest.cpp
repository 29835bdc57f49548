/*
 * Runs the content loader over an in-memory copy of the shipped JSON files with a few values
 * changed, and compares the report with the exact lines expected. The shipped files and the
 * template library are loaded once for a group of cases and shared. A case takes its own copy of
 * the files, parses those it edits, changes the JSON and writes it back as text, and the loader
 * then reads that text through a callback instead of the disk. Cases are plain data, an ordered
 * list of edits plus the expected problems and warnings, so a new one needs no new test body. The
 * groups cover template kinds, location pictures, step distances, size limits and levels without
 * steps.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentLoader.h"

// What the validator says about the shipped content with one thing changed, checked against the
// shipped templates: every case is content that validated before and then aborted, stalled or failed
// the game, or content that must keep validating.
namespace content {
namespace {

using VALMOR::Core::ConfigAssets::ContentLoader;
using VALMOR::Core::ConfigAssets::ContentReport;
using Json = nlohmann::json;

using Files = std::map<std::string, std::string>;

// Walks the content directory with its subdirectories and returns the text of its JSON files,
// keyed by path. The iterator throws if the root does not exist, so a wrong directory stops the
// suite instead of giving an empty set of files.
Files ShippedFiles() {
    // The macro comes from outside this code and must expand to something a path can be built
    // from, such as a string literal.
    const std::filesystem::path root = HOOPS_SOURCE_CONTENT_DIR;
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // The extension comparison is case-sensitive, so a name ending in ".JSON" would be left
        // out.
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Binary mode keeps the bytes as they are on disk, with no newline translation on
        // platforms that do it.
        std::ifstream in(entry.path(), std::ios::binary);
        // Keys are relative to the root and use forward slashes on every platform, as in
        // "levels/level_01.json". They have to match the path constants below and the names the
        // loader asks for; native Windows separators would make those lookups miss.
        files[entry.path().lexically_relative(root).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// One change to one file of the content, made on its parsed JSON.
struct Edit {
    // Key into the file map, spelled as a path relative to the content root.
    std::string file;
    // Changes the parsed document in place; the test body does the parsing and the writing back.
    std::function<void(Json&)> apply;
};

// The value at `pointer` replaced.
Edit Set(std::string file, const std::string& pointer, Json value) {
    // Captures by value because the edit runs long after this call has returned, when the test
    // body executes. at() throws if the pointer does not resolve, so a value can be replaced but
    // not added, and a mistyped pointer fails the test instead of leaving the content unchanged.
    return {std::move(file), [pointer, value](Json& doc) { doc.at(Json::json_pointer(pointer)) = value; }};
}

// The array at `pointer` made of `count` copies of its element `element`.
Edit Copies(std::string file, const std::string& pointer, std::size_t count, std::size_t element = 0) {
    // The element index counts from 0: Copies(kLevel1, "/LevelSteps", 65, 1) leaves 65 copies of
    // the second step and drops the other steps. An index outside the array throws.
    return {std::move(file), [pointer, count, element](Json& doc) {
                Json& array = doc.at(Json::json_pointer(pointer));
                // The vector is complete before the assignment replaces the array, so the element
                // can be read from the very array being overwritten. The parentheses matter: they
                // choose the vector constructor that takes a count and a value, where braces would
                // list elements.
                array = Json(std::vector<Json>(count, array.at(element)));
            }};
}

// Leaves the key in place with an empty array, so the loader sees a level with zero steps and not
// one whose step list is missing.
Edit NoSteps(std::string level) {
    return Set(std::move(level), "/LevelSteps", Json::array());
}

// An aggregate, so cases are written as braced lists and the order of the fields is part of how
// they read.
struct ValidationCase {
    // Also becomes the last part of the test's name, so it must be unique within its group and use
    // only characters GoogleTest accepts in names, without spaces or dashes.
    const char* name;
    // Applied in order, a later edit seeing the result of an earlier one on the same file.
    std::vector<Edit> edits;
    // Every problem and every warning of the report, in order.
    std::vector<std::string> problems;
    // Leaving this out expects no warnings at all; it does not mean that warnings are ignored.
    std::vector<std::string> warnings = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ValidationCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ValidationCase& c, std::ostream* os) {
    *os << c.name;
}

// Turns problems into their text, keeping their order, so that a mismatch prints readable lines
// with the file, the pointer and the message.
std::vector<std::string> Lines(const std::vector<ContentReport::Problem>& problems) {
    std::vector<std::string> lines;
    for (const auto& problem : problems) lines.push_back(problem.Text());
    return lines;
}

// Holds the data that is costly to build and shared by the cases. GoogleTest treats each
// instantiation below as a suite of its own, so the data is built and freed once per group, not
// once for the whole run.
class ContentValidationTest : public ::testing::TestWithParam<ValidationCase> {
protected:
    static void SetUpTestSuite() {
        // The library must be filled before any load, since the loader judges template names and
        // their kinds against it.
        library_ = new ContentLibrary();
        RegisterTemplates(*library_);
        shipped_ = new Files(ShippedFiles());
    }
    static void TearDownTestSuite() {
        delete shipped_;
        delete library_;
    }

    // Shared by the cases of a group, so a test must leave both objects unchanged; the body edits
    // only a copy of the files.
    static ContentLibrary* library_;
    static Files* shipped_;
};

ContentLibrary* ContentValidationTest::library_ = nullptr;
Files* ContentValidationTest::shipped_ = nullptr;

// Applies the case's edits, loads the result and checks problems, warnings and the presence of a
// pack.
TEST_P(ContentValidationTest, ReportsWhatPlayWouldFailOnWithFileAndPointer) {
    // A copy per case, so that one case's edits cannot reach the next.
    Files files = *shipped_;
    for (const Edit& edit : GetParam().edits) {
        // Parses the current text, which already holds any earlier edit to the same file. A file
        // that is not in the map starts as an empty object, on which the edit helpers here throw
        // because their pointer or key is not found.
        Json doc = files.contains(edit.file) ? Json::parse(files.at(edit.file)) : Json::object();
        edit.apply(doc);
        // The loader takes text, so the edited document is serialized again; layout and key order
        // may differ from the shipped file, the values do not.
        files[edit.file] = doc.dump(2);
    }
    // Stands in for the disk. It captures the map by reference, which holds because the map
    // outlives the load below.
    const ContentLoader::FileReader reader = [&files](const std::string& file) -> ContentLoader::FileText {
        const auto found = files.find(file);
        // An absent file is handed over as an empty optional and not as an exception, leaving the
        // loader to deal with it.
        if (found == files.end()) return {std::nullopt};
        return {found->second};
    };

    const ContentLoader::Result result = ContentLoader::Load(reader, *library_);

    // Whole lists are compared, so an extra, missing or reordered line fails the case as much as a
    // wrong one.
    EXPECT_EQ(Lines(result.report.problems()), GetParam().problems);
    EXPECT_EQ(Lines(result.report.warnings()), GetParam().warnings);
    // A pack must come back exactly when no problem is expected. Warnings do not withhold it:
    // "TheFirstLevel" expects one warning and still needs a pack.
    EXPECT_EQ(result.pack.has_value(), GetParam().problems.empty());
}

// These paths serve as keys into the file map, and the level paths also as entries of
// "/GameLevels", so their spelling must match both uses.
const char* const kGame = "game_settings.json";
const char* const kObstacles = "obstacles.json";
const char* const kStands = "stands.json";
const char* const kLocations = "locations.json";
const char* const kPack = "levels_pack.json";
const char* const kLevel1 = "levels/level_01.json";
const char* const kLevel2 = "levels/level_02.json";
const char* const kLevel3 = "levels/level_03.json";
const char* const kLevel4 = "levels/level_04.json";
const char* const kLevel5 = "levels/level_05.json";
const char* const kLevel16 = "levels/level_16.json";
const char* const kLevel26 = "levels/level_26.json";
const char* const kLevel27 = "levels/level_27.json";
const char* const kLevel31 = "levels/level_31.json";
const char* const kEnvironment1 = "environments/level_01.json";

// The pack cut down to its first `count` levels.
Edit FirstLevels(std::size_t count) {
    // The count must not exceed the number of levels in the pack, as the start of the erased range
    // would otherwise lie past the end. The files of the dropped levels stay in the map, but the
    // pack no longer names them, so steps in them add no lines to the report.
    return {kPack, [count](Json& doc) {
                Json& levels = doc.at("GameLevels");
                levels.erase(levels.begin() + static_cast<std::ptrdiff_t>(count), levels.end());
            }};
}

// A name of the wrong kind gives one line where it is written, and an unregistered name gets the
// "unknown template" wording instead. In the obstacle and stand dictionaries a rejected entry also
// counts as absent, so steps using that type add lines of their own after the dictionary's.
// Changing the type of an obstacle or stand in a shipped level can therefore change the lists
// expected here. Pointers count from 0: "/LevelSteps/1" is the second step.
INSTANTIATE_TEST_SUITE_P(
    TemplateKinds, ContentValidationTest,
    ::testing::Values(
        ValidationCase{
            "HairIsALevel",
            {Set(kGame, "/PlayerSkinSet/HairPrefab", "Level_01")},
            {"game_settings.json: /PlayerSkinSet/HairPrefab: \"Level_01\" is a level template, not a "
             "headwear template"}},
        ValidationCase{
            "PlayerIsTheBall",
            {Set(kGame, "/PlayerPrefab", "Ball")},
            {"game_settings.json: /PlayerPrefab: \"Ball\" is a ball template, not a player template"}},
        ValidationCase{
            "BallIsThePlayer",
            {Set(kGame, "/BallPrefab", "Player")},
            {"game_settings.json: /BallPrefab: \"Player\" is a player template, not a ball template"}},
        ValidationCase{
            "LevelIsAStand",
            {Set(kLevel1, "/LevelPrefab", "Stand_Simple")},
            {"levels/level_01.json: /LevelPrefab: \"Stand_Simple\" is a stand template, not a level "
             "template"}},
        // Every step that places the kind says so too: the dictionary holds no template for it.
        ValidationCase{"ObstacleIsTheBall",
                       {Set(kObstacles, "/EnumToPrefabDict/12", "Ball")},
                       {"obstacles.json: /EnumToPrefabDict/12: \"Ball\" is a ball template, not an obstacle "
                        "template",
                        "levels/level_13.json: /LevelSteps/1/Obstacles/0/ObstacleType: obstacle type 12 "
                        "(Islands_PlankWithRing) has no template in obstacles.json",
                        "levels/level_14.json: /LevelSteps/2/Obstacles/0/ObstacleType: obstacle type 12 "
                        "(Islands_PlankWithRing) has no template in obstacles.json",
                        "levels/level_17.json: /LevelSteps/3/Obstacles/0/ObstacleType: obstacle type 12 "
                        "(Islands_PlankWithRing) has no template in obstacles.json",
                        "levels/level_20.json: /LevelSteps/2/Obstacles/0/ObstacleType: obstacle type 12 "
                        "(Islands_PlankWithRing) has no template in obstacles.json"}},
        ValidationCase{
            "ObstacleIsALevel",
            {Set(kObstacles, "/EnumToPrefabDict/9", "Level_01")},
            {"obstacles.json: /EnumToPrefabDict/9: \"Level_01\" is a level template, not an obstacle "
             "template",
             "levels/level_07.json: /LevelSteps/0/Obstacles/0/ObstacleType: obstacle type 9 "
             "(Clouds_Rainbow) has no template in obstacles.json",
             "levels/level_08.json: /LevelSteps/2/Obstacles/0/ObstacleType: obstacle type 9 "
             "(Clouds_Rainbow) has no template in obstacles.json",
             "levels/level_09.json: /LevelSteps/2/Obstacles/0/ObstacleType: obstacle type 9 "
             "(Clouds_Rainbow) has no template in obstacles.json",
             "levels/level_11.json: /LevelSteps/0/Obstacles/0/ObstacleType: obstacle type 9 "
             "(Clouds_Rainbow) has no template in obstacles.json",
             "levels/level_12.json: /LevelSteps/1/Obstacles/0/ObstacleType: obstacle type 9 "
             "(Clouds_Rainbow) has no template in obstacles.json",
             "levels/level_22.json: /LevelSteps/1/Obstacles/0/ObstacleType: obstacle type 9 "
             "(Clouds_Rainbow) has no template in obstacles.json"}},
        // Within a pack of the first location, which places no balloon.
        ValidationCase{"ObstacleIsAPiece",
                       {FirstLevels(6), Set(kObstacles, "/EnumToPrefabDict/8", "Bird")},
                       {"obstacles.json: /EnumToPrefabDict/8: \"Bird\" is a piece template, not an obstacle "
                        "template"}},
        ValidationCase{
            "StandIsAnObstacle",
            {FirstLevels(9), Set(kStands, "/StandsDictionary/2", "Obstacle_Boards")},
            {"stands.json: /StandsDictionary/2: \"Obstacle_Boards\" is an obstacle template, not a "
             "stand template",
             "levels/level_04.json: /LevelSteps/2/Stand: stand type 2 (SimpleForward) has no template "
             "in stands.json",
             "levels/level_06.json: /LevelSteps/1/Stand: stand type 2 (SimpleForward) has no template "
             "in stands.json",
             "levels/level_08.json: /LevelSteps/1/Stand: stand type 2 (SimpleForward) has no template "
             "in stands.json",
             "levels/level_09.json: /LevelSteps/2/Stand: stand type 2 (SimpleForward) has no template "
             "in stands.json"}},
        ValidationCase{
            "ColumnIsAStand",
            {Set(kEnvironment1, "/LevelColumnPrefab", "Stand_Simple")},
            {"environments/level_01.json: /LevelColumnPrefab: \"Stand_Simple\" is a stand template, "
             "not a column template"}},
        ValidationCase{
            "ColumnUnknown",
            {Set(kEnvironment1, "/LevelColumnPrefab", "Column_Marble")},
            {"environments/level_01.json: /LevelColumnPrefab: unknown template \"Column_Marble\""}},
        ValidationCase{"BackgroundIsAnObstacle",
                       {Set(kEnvironment1, "/BackgroundObjectsPrefab", "Obstacle_Boards")},
                       {"environments/level_01.json: /BackgroundObjectsPrefab: \"Obstacle_Boards\" is an "
                        "obstacle template, not a background template"}},
        ValidationCase{"BackgroundIsAProjectObject",
                       {Set(kEnvironment1, "/BackgroundObjectsPrefab", "GameManager")},
                       {"environments/level_01.json: /BackgroundObjectsPrefab: \"GameManager\" is a project "
                        "template, not a background template"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Six levels share a picture, rounded up: 6 levels need 1 and 7 need 2, which the last two cases
// check on both sides of the boundary. Their packs repeat some levels to reach the length, which
// the validator accepts. An empty list gets only the line asking for at least one picture, not a
// second one about the count.
INSTANTIATE_TEST_SUITE_P(
    LocationPictures, ContentValidationTest,
    ::testing::Values(
        ValidationCase{
            "NoPicture",
            {Set(kLocations, "/LocationsSpritesList", Json::array())},
            {"locations.json: /LocationsSpritesList: the locations bar needs at least one picture"}},
        ValidationCase{
            "UnknownPicture",
            {Set(kLocations, "/LocationsSpritesList/1", "location_moon")},
            {"locations.json: /LocationsSpritesList/1: unknown location picture \"location_moon\""}},
        ValidationCase{"ATemplateForAPicture",
                       {Set(kLocations, "/LocationsSpritesList/0", "Level_01")},
                       {"locations.json: /LocationsSpritesList/0: \"Level_01\" is a level template, not a "
                        "location picture"}},
        // Seven levels reach the second location.
        ValidationCase{
            "TooFewPictures",
            {Set(kPack, "/GameLevels",
                 Json::array({kLevel1, kLevel2, kLevel3, kLevel4, kLevel5, kLevel2, kLevel3})),
             Set(kLocations, "/LocationsSpritesList", Json::array({"location_city"}))},
            {"locations.json: /LocationsSpritesList: 1 picture for the 7 levels of levels_pack.json: "
             "the bar shows a picture for every location of 6 levels, so it needs 2"}},
        ValidationCase{
            "OnePictureForSixLevels",
            {Set(kPack, "/GameLevels", Json::array({kLevel1, kLevel2, kLevel3, kLevel4, kLevel5, kLevel2})),
             Set(kLocations, "/LocationsSpritesList", Json::array({"location_city"}))},
            {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only default placements of kinds that sit at the apex of the step's throw read the apex tables,
// which cover step distances 4 to 10.
INSTANTIATE_TEST_SUITE_P(
    ApexTables, ContentValidationTest,
    ::testing::Values(
        ValidationCase{"DefaultPlaceBeyondTheTables",
                       {Set(kLevel2, "/LevelSteps/2/Distance", 11)},
                       {"levels/level_02.json: /LevelSteps/2/Obstacles/0/PositionType: the default place of "
                        "Obstacle_SpaceShip cannot be found for step distance 11: No table data for step "
                        "distance = 11!"}},
        // The jumping guy stands by the column; only the slow-motion zone at the apex needs the tables.
        ValidationCase{
            "DefaultPlaceShortOfTheTables",
            {Set(kLevel27, "/LevelSteps/3/Distance", 3)},
            {"levels/level_27.json: /LevelSteps/3/Obstacles/1/PositionType: the default place of "
             "Obstacle_SlowMotionTrigger cannot be found for step distance 3: No table data for step "
             "distance = 3!"}},
        ValidationCase{"BoardsAtTheRingNeedNoTables", {Set(kLevel2, "/LevelSteps/1/Distance", 11)}, {}},
        ValidationCase{
            "RingWallAndPlacedByVectorNeedNoTables",
            {Set(kLevel16, "/LevelSteps/2/Distance", 11), Set(kLevel26, "/LevelSteps/2/Distance", 11)},
            {}},
        ValidationCase{
            "PlacedFromThePlayerNeedsNoTables", {Set(kLevel31, "/LevelSteps/3/Distance", 12)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pairs a size at its limit with one above it: 64 and 65 steps, 64 and 65 obstacles on a step, 256
// and 320 obstacles in a level. The totals come from filling the second step with 64 obstacles and
// then copying that step: 4 x 64 = 256 passes and 5 x 64 = 320 does not, while no step breaks its
// own limit. The order of the two edits matters, because copying the step first would leave only
// one copy filled.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ContentValidationTest,
    ::testing::Values(
        ValidationCase{"TooManySteps",
                       {Copies(kLevel1, "/LevelSteps", 65, 1)},
                       {"levels/level_01.json: /LevelSteps: 65 steps; a level holds at most 64"}},
        ValidationCase{"AsManyStepsAsALevelHolds", {Copies(kLevel1, "/LevelSteps", 64, 1)}, {}},
        ValidationCase{
            "TooManyObstaclesOnAStep",
            {Copies(kLevel2, "/LevelSteps/1/Obstacles", 65)},
            {"levels/level_02.json: /LevelSteps/1/Obstacles: 65 obstacles; a step holds at most 64"}},
        ValidationCase{"AsManyObstaclesAsAStepHolds", {Copies(kLevel2, "/LevelSteps/1/Obstacles", 64)}, {}},
        ValidationCase{
            "TooManyObstaclesInALevel",
            {Copies(kLevel2, "/LevelSteps/1/Obstacles", 64), Copies(kLevel2, "/LevelSteps", 5, 1)},
            {"levels/level_02.json: /LevelSteps: 320 obstacles in all; a level holds at most 256"}},
        ValidationCase{"AsManyObstaclesAsALevelHolds",
                       {Copies(kLevel2, "/LevelSteps/1/Obstacles", 64), Copies(kLevel2, "/LevelSteps", 4, 1)},
                       {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A level without steps is won as it starts; play loops over every level but the first.
INSTANTIATE_TEST_SUITE_P(
    LevelsWithoutSteps, ContentValidationTest,
    ::testing::Values(
        ValidationCase{
            "EveryLoopedLevel",
            {FirstLevels(5), NoSteps(kLevel2), NoSteps(kLevel3), NoSteps(kLevel4), NoSteps(kLevel5)},
            {"levels_pack.json: /GameLevels: levels 2 to 5, which play loops over after the first "
             "pass, have no steps: play would load them one after another for ever"},
            {"levels/level_02.json: /LevelSteps: a level without steps is won as soon as it "
             "starts",
             "levels/level_03.json: /LevelSteps: a level without steps is won as soon as it "
             "starts",
             "levels/level_04.json: /LevelSteps: a level without steps is won as soon as it "
             "starts",
             "levels/level_05.json: /LevelSteps: a level without steps is won as soon as it "
             "starts"}},
        ValidationCase{
            "TheOnlyLevel",
            {Set(kPack, "/GameLevels", Json::array({kLevel1})), NoSteps(kLevel1)},
            {"levels_pack.json: /GameLevels: the only level has no steps: play would load it again "
             "and again"},
            {"levels/level_01.json: /LevelSteps: a level without steps is won as soon as it "
             "starts"}},
        ValidationCase{"TheSecondOfTwo",
                       {Set(kPack, "/GameLevels", Json::array({kLevel1, kLevel2})), NoSteps(kLevel2)},
                       {"levels_pack.json: /GameLevels: level 2, which play loops over after the first pass, "
                        "has no steps: play would load it again and again"},
                       {"levels/level_02.json: /LevelSteps: a level without steps is won as soon as it "
                        "starts"}},
        // Played once and never again: it plays, and the warning says what it does.
        ValidationCase{"TheFirstLevel",
                       {NoSteps(kLevel1)},
                       {},
                       {"levels/level_01.json: /LevelSteps: a level without steps is won as soon as it "
                        "starts"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content
