/*
 * Loads content folders through ContentLoader and checks either the assets that come out or the
 * exact problem lines. The valid folder comes from ContentFixture: one test writes it to disk and
 * reads the fields back, others break parts of it on disk or in memory. A problem is a line of
 * file, JSON pointer and message, and lines are compared in order, so the order in which the
 * loader visits files is part of what is checked. Problems go with a missing pack, while a warning
 * leaves the pack in place.
 */
#include "game/Core/ConfigAssets/ContentLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "game/Core/ConfigAssets/ContentFixture.h"
#include "platform/engine/Engine.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::Core::ConfigAssets {
namespace {

using ObstacleType = Obstacles::ObstaclePrefabsProvider::ObstacleType;
using PosType = StepObstacle::PosType;
using StandSystems::StandType;

// Gives the problems as text, in report order. Warnings are kept apart: the one that the fixture's
// level a causes does not show up here.
std::vector<std::string> Lines(const ContentReport& report) {
    std::vector<std::string> lines;
    for (const auto& problem : report.problems()) lines.push_back(problem.Text());
    return lines;
}

// Uses the Load overload that takes a folder path and follows the references from file to file:
// basic settings to pack, levels, environment and colours, and game settings to stands and
// locations.
TEST(ContentLoaderTest, LoadsEveryAssetOfAFolderOnDisk) {
    ContentFixture fixture;
    platform::ScratchDirectory dir;
    for (const auto& [file, text] : fixture.files) {
        // ofstream makes no folders itself. create_directories accepts one that already exists,
        // which is needed because levels/a.json and levels/b.json share theirs.
        std::filesystem::create_directories((dir / file).parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before Load opens the file.
        std::ofstream(dir / file) << text;
    }

    const ContentLoader::Result result = ContentLoader::Load(dir.Path(), fixture.library);

    // An ASSERT, since the lines below dereference the pack; on failure the report's text tells
    // what was refused.
    ASSERT_TRUE(result.report.ok()) << result.report.Text();
    ASSERT_TRUE(result.pack.has_value());
    const ContentLibrary& lib = fixture.library;
    const SO_BasicSettings& basic = *result.pack->BasicSettings;
    EXPECT_FLOAT_EQ(basic.LoadingScreenFadeInDuration, 0.25f);
    EXPECT_FLOAT_EQ(basic.LoadingScreenFadeOutDuration, 0.5f) << "left out: the default";
    EXPECT_EQ(basic.PlayerBalanceStartCoins, 100);
    EXPECT_TRUE(basic.DebugLevelsLoadings);
    EXPECT_EQ(basic.CustomStartLevel, 2);

    const auto& levels = basic.GameLevels();
    ASSERT_EQ(levels.size(), 2u);
    const SO_Level& a = *levels[0];
    // Templates are compared by address: the asset must point at the library's own entry, not at a
    // copy with the same name. The library must therefore outlive the use of these pointers.
    EXPECT_EQ(a.LevelPrefab, lib.Find("Level_01"));
    EXPECT_EQ(a.BallsLimit, 3);
    EXPECT_EQ(levels[1]->BallsLimit, 5) << "left out: the default";
    // Pointer equality, although the two levels spell the path differently (env.json and
    // ./env.json).
    EXPECT_EQ(a.LevelEnvironmentConfig, levels[1]->LevelEnvironmentConfig) << "one file, one asset";
    ASSERT_EQ(a.LevelSteps.size(), 2u);
    EXPECT_EQ(a.LevelSteps[0].Distance, 6);
    // The file stores enums as numbers: Stand 1 is SimpleUpDown and 0 is Simple.
    EXPECT_EQ(a.LevelSteps[0].Stand, StandType::SimpleUpDown);
    EXPECT_EQ(a.LevelSteps[1].Stand, StandType::Simple);
    EXPECT_TRUE(a.LevelSteps[1].Obstacles.empty());
    const auto& obstacles = a.LevelSteps[0].Obstacles;
    ASSERT_EQ(obstacles.size(), 2u);
    // Type 12 in the file. obstacles.json maps the same number to Plank; a type without such an
    // entry is reported as a problem.
    EXPECT_EQ(obstacles[0].ObstacleType, ObstacleType::Islands_PlankWithRing);
    // PositionType tells which placement field matters: 1 goes with Percentage and 6, below, with
    // VectorFromTarget.
    EXPECT_EQ(obstacles[0].PositionType, PosType::Percentage);
    EXPECT_FLOAT_EQ(obstacles[0].Percentage, 50.0f);
    EXPECT_FLOAT_EQ(obstacles[0].PercentageHeight, 2.0f);
    EXPECT_EQ(obstacles[1].ObstacleType, ObstacleType::UNKNOWN);
    EXPECT_EQ(obstacles[1].PositionType, PosType::VectorFromTarget);
    EXPECT_EQ(obstacles[1].VectorFromTarget, platform::Vector3(0.0f, 1.0f, -0.5f));
    // The level builder will skip the UNKNOWN one: loaded, and said so.
    ASSERT_EQ(result.report.warnings().size(), 1u);
    // Pointer indices count from 0, so this is the second obstacle of the first step.
    EXPECT_EQ(result.report.WarningsText(),
              "warning: levels/a.json: /LevelSteps/0/Obstacles/1/ObstacleType: UNKNOWN (0) is no obstacle; "
              "the level builder skips it\n");

    const SO_LevelEnvironmentConfig& env = *a.LevelEnvironmentConfig;
    EXPECT_EQ(env.LevelColumnPrefab, lib.Find("Column"));
    // Null is allowed for BackgroundObjectsPrefab, unlike for LevelColumnPrefab, where it is a
    // problem.
    EXPECT_EQ(env.BackgroundObjectsPrefab, nullptr);
    EXPECT_EQ(env.LevelColorsSet->FogHorizontalColor, (platform::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(env.LevelColorsSet->FogVerticalColor, (platform::Color{0.4f, 0.5f, 0.6f, 0.5f}));
    EXPECT_EQ(env.LevelColorsSet->BackgroundColor, (platform::Color{1.0f, 0.9f, 0.8f, 1.0f}));

    const SO_GameSettings& game = *result.pack->GameSettings;
    EXPECT_EQ(game.PlayerSkinSet.UniformTexture, "uniform_red");
    EXPECT_EQ(game.PlayerSkinSet.SkinMaterial, "skin_dark");
    EXPECT_EQ(game.PlayerSkinSet.HairPrefab, lib.Find("Hair"));
    EXPECT_EQ(game.BallThrowTorqueForce, platform::Vector3(-10.0f, 0.0f, 0.0f)) << "left out: the default";
    EXPECT_EQ(game.PlayerPrefab, lib.Find("Player"));
    EXPECT_EQ(game.BallPrefab, lib.Find("Ball"));
    // The keys "0" and "1" of stands.json become enum values. Comparing whole maps also catches an
    // extra or a missing entry.
    EXPECT_EQ(game.StandPrefabsHolder->StandsDictionary,
              (std::map<StandType, const platform::Template*>{
                  {StandType::Simple, lib.Find("Stand_Simple")},
                  {StandType::SimpleUpDown, lib.Find("Stand_SimpleUpDown")}}));
    EXPECT_EQ(game.LocationsSettings->LocationsSpritesList, (std::vector<std::string>{"city", "clouds"}));
    EXPECT_EQ(result.pack->ObstaclePrefabsConfig->EnumToPrefabDict,
              (std::map<ObstacleType, const platform::Template*>{
                  {ObstacleType::Islands_PlankWithRing, lib.Find("Plank")}}));
}

// Breaks three files in ways that depend on real files and exact bytes: a NUL after valid JSON, a
// file one byte over the limit, and a folder where a file should be.
TEST(ContentLoaderTest, FilesOnDiskAreRefusedWithWhy) {
    ContentFixture fixture;
    // The JSON before the NUL is complete and 34 characters long, so the NUL sits at column 35. A
    // reader that stopped there would accept the file and miss the junk after it.
    fixture.files["locations.json"] = std::string(R"({"LocationsSpritesList": ["city"]})") + '\0' + "junk";
    platform::ScratchDirectory dir;
    for (const auto& [file, text] : fixture.files) {
        std::filesystem::create_directories((dir / file).parent_path());
        // Binary mode keeps the bytes as they are, so sizes and columns do not depend on the
        // platform's line endings.
        std::ofstream(dir / file, std::ios::binary) << text;
    }
    // Sparse: the size alone refuses it, nothing is read.
    std::filesystem::resize_file(dir / "obstacles.json", ContentLoader::kMaxFileBytes + 1);
    // The name must be free before a folder can take it. The path then exists without being a
    // regular file, which gets a message of its own, unlike a missing file.
    std::filesystem::remove(dir / "env.json");
    std::filesystem::create_directory(dir / "env.json");

    const ContentLoader::Result result = ContentLoader::Load(dir.Path(), fixture.library);

    // Both levels name env.json, so its failure is reported at each reference. The refused
    // obstacles.json gives one line: level a's use of type 12 is not reported on top of it.
    EXPECT_EQ(Lines(result.report),
              (std::vector<std::string>{
                  "locations.json: /: a NUL byte at line 1, column 35",
                  "obstacles.json: /: cannot read file: too big: 16777217 bytes, the limit is 16777216",
                  "levels/a.json: /LevelEnvironmentConfig: cannot read file \"env.json\": not a regular file",
                  "levels/b.json: /LevelEnvironmentConfig: cannot read file \"env.json\": not a regular file",
              }));
    EXPECT_FALSE(result.pack.has_value());
}

// A template can sit in the library without a kind. The loader must find it by name and still
// refuse it where a column is asked for.
TEST(ContentLoaderTest, ATemplateRegisteredWithoutAKindFitsNoField) {
    ContentFixture fixture;
    // The cast reaches the base class's Register, which takes no kind; the library's own asks for
    // one first.
    static_cast<platform::TemplateLibrary&>(fixture.library)
        .Register(platform::Template("Column_Marble", [](platform::Engine& engine) -> platform::GameObject& {
            return engine.CreateObject("Column_Marble");
        }));
    // BackgroundObjectsPrefab is left out too, and the single expected line shows that this is
    // allowed.
    fixture.files["env.json"] = R"({"LevelColorsSet": "colors.json", "LevelColumnPrefab": "Column_Marble"})";

    EXPECT_EQ(Lines(fixture.Load().report),
              (std::vector<std::string>{"env.json: /LevelColumnPrefab: \"Column_Marble\" is a template of no "
                                        "kind, not a column template"}));
}

TEST(ContentLoaderTest, ReportTextHasOneProblemALine) {
    ContentReport report;
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.Text(), "");
    // An empty pointer stands for the whole document and prints as a lone slash.
    report.Add("a.json", "", "cannot read file");
    report.Add("b.json", "/x/0", "expected an integer");
    EXPECT_FALSE(report.ok());
    // Each line ends in a newline, the last one too, while an empty report gives an empty string.
    EXPECT_EQ(report.Text(), "a.json: /: cannot read file\nb.json: /x/0: expected an integer\n");
}

// One broken folder: the edits are laid over the fixture's valid files, so the listed problems
// follow from the edits alone.
struct BadContentCase {
    const char* name;
    // Files replaced (an empty text removes the file).
    std::map<std::string, std::string> edits;
    // The complete list in report order, follow-on problems included: an unknown template for
    // stand 1 in stands.json also makes the first step of level a fail.
    std::vector<std::string> problems;
};

// gtest finds this overload by argument lookup and prints the case name in place of the struct's
// raw bytes.
void PrintTo(const BadContentCase& c, std::ostream* os) {
    *os << c.name;
}

class ContentLoaderBadInputTest : public ::testing::TestWithParam<BadContentCase> {};

TEST_P(ContentLoaderBadInputTest, ReportsEveryProblemAsFilePointerAndWhat) {
    ContentFixture fixture;
    // Each case edits a fresh fixture, so cases do not influence one another.
    for (const auto& [file, text] : GetParam().edits) {
        // Since empty text means removal, a file without content is given as a single space, as in
        // EmptyFileAndNumberOverflow.
        if (text.empty()) {
            fixture.files.erase(file);
        } else {
            fixture.files[file] = text;
        }
    }

    const ContentLoader::Result result = fixture.Load();

    // A loader that stopped at its first problem would fail the cases that list several.
    EXPECT_EQ(Lines(result.report), GetParam().problems);
    // No partial pack: a single problem is enough to withhold it, even when the other files
    // loaded.
    EXPECT_FALSE(result.pack.has_value());
}

// Used as a key in `edits`, so it must match the fixture's path exactly; another spelling would
// add a file that no pack refers to.
const std::string kLevelB = "levels/b.json";
std::string LevelB(const std::string& steps) {
    return R"({"LevelEnvironmentConfig": "env.json", "LevelPrefab": "Level_02", "LevelSteps": [)" + steps +
           "]}";
}

// Columns count from 1: TruncatedFile has 38 characters, so its end is reported at column 39.
// LongParserMessageIsCut has 27 characters before its run of 100000, hence column 100028, and the
// message keeps 75 of the run. In DictionaryKeys "00" is refused and not read as 0, which leaves
// stand 0 without a template and makes a step in both levels fail; the slash in x/y appears as ~1,
// the JSON pointer escape. 4294967296 is 2 to the power 32, just past what 32 bits hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentLoaderBadInputTest,
    ::testing::Values(
        BadContentCase{"WrongType",
                       {{kLevelB, R"({"LevelEnvironmentConfig": "env.json", "LevelPrefab": "Level_02",
                                      "BallsLimit": "3", "LevelSteps": {}})"}},
                       {"levels/b.json: /BallsLimit: expected an integer",
                        "levels/b.json: /LevelSteps: expected an array"}},
        BadContentCase{"FloatForInteger",
                       {{kLevelB, LevelB(R"({"Distance": 4.5, "Stand": 0})")}},
                       {"levels/b.json: /LevelSteps/0/Distance: expected an integer"}},
        BadContentCase{"FadeOutOfRange",
                       {{"basic_settings.json",
                         R"({"LoadingScreenFadeInDuration": -0.1, "LoadingScreenFadeOutDuration": 3.5,
                             "LevelsPack": "pack.json"})"}},
                       {"basic_settings.json: /LoadingScreenFadeInDuration: -0.1 is out of range 0..3",
                        "basic_settings.json: /LoadingScreenFadeOutDuration: 3.5 is out of range 0..3"}},
        BadContentCase{
            "PercentageOutOfRangeAndRuleFieldMissing",
            {{kLevelB, LevelB(R"({"Distance": 5, "Stand": 0, "Obstacles": [
                           {"ObstacleType": 0, "PositionType": 1, "Percentage": 150},
                           {"ObstacleType": 0, "PositionType": 3}]})")}},
            {"levels/b.json: /LevelSteps/0/Obstacles/0/Percentage: 150 is out of range 0..100",
             "levels/b.json: /LevelSteps/0/Obstacles/1/MetersFromStand: required field is missing"}},
        BadContentCase{"BelowTheMinimum",
                       {{kLevelB, R"({"LevelEnvironmentConfig": "env.json", "LevelPrefab": "Level_02",
                                      "BallsLimit": 0, "LevelSteps": [{"Distance": 0, "Stand": 0}]})"}},
                       {"levels/b.json: /BallsLimit: 0 is below the minimum 1",
                        "levels/b.json: /LevelSteps/0/Distance: 0 is below the minimum 1"}},
        // The save store would refuse to load such a balance.
        BadContentCase{
            "StartCoinsBelowZero",
            {{"basic_settings.json", R"({"PlayerBalanceStartCoins": -1, "LevelsPack": "pack.json"})"}},
            {"basic_settings.json: /PlayerBalanceStartCoins: -1 is below the minimum 0"}},
        BadContentCase{"IntegerBeyond32Bits",
                       {{kLevelB, LevelB(R"({"Distance": 4294967296, "Stand": 0})")}},
                       {"levels/b.json: /LevelSteps/0/Distance: integer out of 32-bit range"}},
        BadContentCase{
            "UnknownEnumValues",
            {{kLevelB, LevelB(R"({"Distance": 5, "Stand": 3, "Obstacles": [
                           {"ObstacleType": 26, "PositionType": 7}, {"ObstacleType": "Islands_Plank", "PositionType": 0}]})")}},
            {"levels/b.json: /LevelSteps/0/Stand: unknown StandType value 3",
             "levels/b.json: /LevelSteps/0/Obstacles/0/ObstacleType: unknown ObstacleType value 26",
             "levels/b.json: /LevelSteps/0/Obstacles/0/PositionType: unknown PosType value 7",
             "levels/b.json: /LevelSteps/0/Obstacles/1/ObstacleType: expected an integer ObstacleType "
             "value"}},
        BadContentCase{"KindsWithoutTemplates",
                       {{kLevelB, LevelB(R"({"Distance": 5, "Stand": 2, "Obstacles": [
                           {"ObstacleType": 24, "PositionType": 0}]})")}},
                       {"levels/b.json: /LevelSteps/0/Stand: stand type 2 (SimpleForward) has no template in "
                        "stands.json",
                        "levels/b.json: /LevelSteps/0/Obstacles/0/ObstacleType: obstacle type 24 "
                        "(Islands_PlankWithRing_V2) has no template in obstacles.json"}},
        BadContentCase{
            "UnknownTemplateNames",
            {{"env.json", R"({"LevelColorsSet": "colors.json", "LevelColumnPrefab": null,
                                        "BackgroundObjectsPrefab": "Background_Moon"})"},
             {"stands.json", R"({"StandsDictionary": {"0": "Stand_Simple", "1": "Stand_Wobbly"}})"}},
            {"stands.json: /StandsDictionary/1: unknown template \"Stand_Wobbly\"",
             "env.json: /LevelColumnPrefab: a template name is required",
             "env.json: /BackgroundObjectsPrefab: unknown template \"Background_Moon\"",
             "levels/a.json: /LevelSteps/0/Stand: stand type 1 (SimpleUpDown) has no template in "
             "stands.json"}},
        BadContentCase{
            "MissingReferencedFileReportedAtEveryReference",
            {{"env.json", ""},
             {"pack.json", R"({"GameLevels": ["levels/a.json", "levels/b.json", "levels/c.json"]})"}},
            {"levels/a.json: /LevelEnvironmentConfig: cannot read file \"env.json\"",
             "levels/b.json: /LevelEnvironmentConfig: cannot read file \"env.json\"",
             "pack.json: /GameLevels/2: cannot read file \"levels/c.json\""}},
        BadContentCase{"MissingRootFile", {{"obstacles.json", ""}}, {"obstacles.json: /: cannot read file"}},
        BadContentCase{"PathsLeavingTheContentFolder",
                       {{"pack.json", R"({"GameLevels": ["../levels/a.json", "/etc/passwd", 7]})"}},
                       {"pack.json: /GameLevels/0: file path must be relative and inside the content folder",
                        "pack.json: /GameLevels/1: file path must be relative and inside the content folder",
                        "pack.json: /GameLevels/2: expected a file path"}},
        BadContentCase{"UnknownAndMissingFields",
                       {{kLevelB, LevelB(R"({"Distanse": 5, "Stand": 0})")}, {"game_settings.json", R"({
  "PlayerSkinSet": {"UniformTexture": "uniform_red", "SkinMaterial": "", "Hair": null},
  "PlayerPrefab": "Player", "BallPrefab": "Ball", "StandPrefabsHolder": "stands.json",
  "LocationsSettings": "locations.json", "BallThrowTorque": [1, 2, 3]})"}},
                       {"game_settings.json: /PlayerSkinSet/SkinMaterial: expected a non-empty string",
                        "game_settings.json: /PlayerSkinSet/Hair: unknown field",
                        "game_settings.json: /BallThrowTorque: unknown field",
                        "levels/b.json: /LevelSteps/0/Distance: required field is missing",
                        "levels/b.json: /LevelSteps/0/Distanse: unknown field"}},
        BadContentCase{
            "BadJsonWithItsPosition",
            {{"colors.json",
              "{\n  \"FogHorizontalColor\": [0.1, 0.2, 0.3, 1],\n  \"FogVerticalColor\" [0]\n}"}},
            {"colors.json: /: invalid JSON: parse error at line 3, column 22: syntax error while parsing "
             "object separator - unexpected '['; expected ':'"}},
        BadContentCase{
            "TruncatedFile",
            {{"locations.json", R"({"LocationsSpritesList": ["city", "clo)"}},
            {"locations.json: /: invalid JSON: parse error at line 1, column 39: syntax error while "
             "parsing value - invalid string: missing closing quote; last read: '\"clo'"}},
        BadContentCase{
            "EmptyFileAndNumberOverflow",
            {{"locations.json", " "}, {"colors.json", R"({"FogHorizontalColor": [1e999, 0, 0, 1]})"}},
            {"locations.json: /: invalid JSON: parse error at line 1, column 2: syntax error while parsing "
             "value - unexpected end of input; expected '[', '{', or a literal",
             "colors.json: /: invalid JSON: number overflow parsing '1e999'"}},
        BadContentCase{"NulByteEndsNothing",
                       {{"colors.json", std::string(R"({"FogHorizontalColor": [0.1, 0.2, 0.3, 1]})") + '\0' +
                                            R"(, "FogVerticalColor": [0, 0, 0, 1]})"}},
                       {"colors.json: /: a NUL byte at line 1, column 43"}},
        BadContentCase{"NestedTooDeep",
                       {{kLevelB, LevelB("\n" + std::string(100000, '[') + std::string(100000, ']'))}},
                       {"levels/b.json: /: nesting deeper than 64 levels at line 2, column 63"}},
        BadContentCase{
            "LongParserMessageIsCut",
            {{"locations.json", R"({"LocationsSpritesList": [")" + std::string(100000, 'x')}},
            {"locations.json: /: invalid JSON: parse error at line 1, column 100028: syntax error while "
             "parsing value - invalid string: missing closing quote; last read: '\"" +
             std::string(75, 'x') + "..."}},
        BadContentCase{"EmptyPack",
                       {{"pack.json", R"({"GameLevels": []})"}},
                       {"pack.json: /GameLevels: the pack must hold at least one level"}},
        BadContentCase{"NotAnObject", {{kLevelB, "[]"}}, {"levels/b.json: /: expected an object"}},
        BadContentCase{
            "ColoursAndVectors",
            {{"colors.json", R"({"FogHorizontalColor": [0.1, 0.2, 0.3], "FogVerticalColor": [0, 1.5, 0, 1],
                                           "BackgroundColor": [0, 0, true, 1]})"},
             {kLevelB, LevelB(R"({"Distance": 5, "Stand": 0, "Obstacles": [
                           {"ObstacleType": 0, "PositionType": 4, "VectorFromPlayer": [0, 1]}]})")}},
            {"colors.json: /FogHorizontalColor: expected an array of 4 numbers",
             "colors.json: /FogVerticalColor/1: 1.5 is out of range 0..1",
             "colors.json: /BackgroundColor/2: expected a number",
             "levels/b.json: /LevelSteps/0/Obstacles/0/VectorFromPlayer: expected an array of 3 numbers"}},
        BadContentCase{
            "DictionaryKeys",
            {{"stands.json", R"({"StandsDictionary": {"00": "Stand_Simple", "1": "Stand_SimpleUpDown",
                                                                 "7": "Stand_Simple", "x/y": "Stand_Simple"}})"},
             {"obstacles.json", R"({"EnumToPrefabDict": {"0": "Plank", "12": "Plank", "13": 5}})"}},
            {"stands.json: /StandsDictionary/00: key is not a StandType number",
             "stands.json: /StandsDictionary/7: unknown StandType value 7",
             "stands.json: /StandsDictionary/x~1y: key is not a StandType number",
             "obstacles.json: /EnumToPrefabDict/0: UNKNOWN cannot have a template",
             "obstacles.json: /EnumToPrefabDict/13: expected a template name",
             "levels/a.json: /LevelSteps/1/Stand: stand type 0 (Simple) has no template in stands.json",
             "levels/b.json: /LevelSteps/0/Stand: stand type 0 (Simple) has no template in stands.json"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace VALMOR::Core::ConfigAssets
