/*
 * Checks buying and wearing looks for coins, how both are saved in a prefs file, and what remains
 * when the saved wardrobe is damaged. Start stores a balance and Restart builds engine, prefs and
 * project scope again from the file, so whatever a test finds after it has been on disk. Wardrobe
 * works on the save data inside the SimpleSaver, and ShopWallet changes the coins and that data
 * together. A saver reference is good until the next Restart, so tests copy what they want to
 * compare later. The last test needs no save and checks the rules of the catalogue itself.
 */
#include "game/Shop/ShopWallet.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../Core/Save/SaverProject.h"
#include "ShopTestCatalogue.h"
#include "game/Shop/Wardrobe.h"
#include "platform/log/LogCapture.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::Shop {
namespace {

using Core::Save::SimpleSaver;

// The save store of a project scope on a prefs file in a scratch folder; Restart is the next run.
class ShopWalletTest : public ::testing::Test {
protected:
    // The balance has to be in the file before the restart, because the saver reads it from there.
    SimpleSaver& Start(int coins) {
        prefs.SetInt("Coins", coins);
        prefs.Save();
        return Restart();
    }
    SimpleSaver& Restart() {
        // The scope refers to the engine and the prefs, so it must go before either is replaced,
        // and the new one is made after both.
        project.reset();
        engine = std::make_unique<platform::Engine>();
        prefs = platform::PrefsStore(prefsFile);
        project = std::make_unique<platform::Scope>(*engine, "Project");
        return Core::Save::testing::StartSaverProject(*project, prefs, 0);
    }
    // The result of Find is used unchecked, so `id` has to be one of the small catalogue's.
    const ShopItem& Item(const char* id) const { return *catalogue.Find(id); }

    // The members build on each other in this order: folder, file path, prefs. They are destroyed
    // in reverse, so the project also goes before its engine.
    platform::ScratchDirectory dir;
    std::filesystem::path prefsFile = dir / "prefs.json";
    platform::PrefsStore prefs{prefsFile};
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::Scope> project;
    const ShopCatalogue& catalogue = testing::SmallCatalogue();
    platform::LogCapture log;
};

// One pick in the shop with the state before and after it. The worn uniform is checked even when
// the pick is for another slot.
struct PurchaseCase {
    const char* name;
    int coins;
    std::vector<const char*> owned;  // bought on an earlier visit
    std::vector<const char*> worn;
    const char* pick;
    PurchaseResult result;
    int coinsAfter;
    const char* wornUniformAfter;
};

// GoogleTest finds this by the argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class ShopPurchaseTest : public ShopWalletTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(ShopPurchaseTest, PickingALookBuysWearsOrRefusesIt) {
    const PurchaseCase& c = GetParam();
    SimpleSaver& before = Start(c.coins);
    {
        // The looks are handed over without paying, so the balance is still c.coins when the pick
        // is made.
        Wardrobe wardrobe(catalogue, before.Wardrobe);
        for (const char* id : c.owned) wardrobe.Own(Item(id));
        for (const char* id : c.worn) wardrobe.Wear(Item(id));
        before.Save();
    }
    // From here on `before` must not be used any more.
    SimpleSaver& saver = Restart();
    // Subscribed after the restart, so loading the balance is not counted, only what Choose does.
    std::vector<int> announced;
    saver.OnCoinsValueChanged.Subscribe(nullptr, [&announced](int coins) { announced.push_back(coins); });
    // A copy, so later changes to the saver's wardrobe do not reach it.
    const Core::Save::WardrobeSaveData untouched = saver.Wardrobe;

    EXPECT_EQ(ShopWallet(catalogue, saver).Choose(Item(c.pick)), c.result);

    EXPECT_EQ(saver.Coins(), c.coinsAfter);
    const Wardrobe wardrobe(catalogue, saver.Wardrobe);
    EXPECT_EQ(wardrobe.Worn(ShopSlot::Uniform).id, c.wornUniformAfter);
    if (c.result == PurchaseResult::Bought) {
        // Exactly one call, carrying the new balance and not the price: 150 coins less 100
        // announces 50.
        EXPECT_EQ(announced, std::vector<int>{c.coinsAfter}) << "the balance label hears of the price";
        EXPECT_TRUE(wardrobe.Owns(Item(c.pick)));
    } else {
        EXPECT_TRUE(announced.empty()) << "no price was paid";
    }
    // Worn is not in this list because it changes the wardrobe, though not the coins. For the two
    // results here nothing may even be waiting to be written.
    if (c.result == PurchaseResult::TooDear || c.result == PurchaseResult::AlreadyWorn) {
        EXPECT_EQ(saver.Wardrobe, untouched);
        EXPECT_FALSE(prefs.IsDirty());
    }
    // Whatever the pick did is on disk: the next run finds the same balance and wardrobe.
    const Core::Save::WardrobeSaveData now = saver.Wardrobe;
    SimpleSaver& next = Restart();
    EXPECT_EQ(next.Coins(), c.coinsAfter);
    EXPECT_EQ(next.Wardrobe, now);
}

// The prices come from the small catalogue: 150 - 100 = 50, 100 - 100 = 0, and 399 falls one coin
// short of 400. The skin costs 250 of 300 and leaves the uniform alone. The names become part of
// the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shop, ShopPurchaseTest,
    ::testing::Values(
        PurchaseCase{"Affordable", 150, {}, {}, "uniform_red", PurchaseResult::Bought, 50, "uniform_red"},
        PurchaseCase{
            "ExactlyTheBalance", 100, {}, {}, "uniform_red", PurchaseResult::Bought, 0, "uniform_red"},
        PurchaseCase{"TooDear", 399, {}, {}, "uniform_green", PurchaseResult::TooDear, 399, "uniform_blue"},
        PurchaseCase{"TooDearKeepsTheWornLook",
                     50,
                     {"uniform_red"},
                     {"uniform_red"},
                     "uniform_green",
                     PurchaseResult::TooDear,
                     50,
                     "uniform_red"},
        PurchaseCase{"AlreadyOwnedIsWornForFree",
                     0,
                     {"uniform_red", "uniform_green"},
                     {"uniform_green"},
                     "uniform_red",
                     PurchaseResult::Worn,
                     0,
                     "uniform_red"},
        PurchaseCase{"TheDefaultIsOwnedByEveryone",
                     0,
                     {"uniform_red"},
                     {"uniform_red"},
                     "uniform_blue",
                     PurchaseResult::Worn,
                     0,
                     "uniform_blue"},
        PurchaseCase{"AlreadyWornChangesNothing",
                     500,
                     {"uniform_red"},
                     {"uniform_red"},
                     "uniform_red",
                     PurchaseResult::AlreadyWorn,
                     500,
                     "uniform_red"},
        PurchaseCase{"TheUnchosenDefaultIsWornAlready",
                     500,
                     {},
                     {},
                     "uniform_blue",
                     PurchaseResult::AlreadyWorn,
                     500,
                     "uniform_blue"},
        PurchaseCase{"AnotherSlotLeavesTheUniform",
                     300,
                     {"uniform_red"},
                     {"uniform_red"},
                     "skin_dark",
                     PurchaseResult::Bought,
                     50,
                     "uniform_red"}),
    [](const ::testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.name); });

TEST_F(ShopWalletTest, AGameThatNeverShoppedSavesNoWardrobeKeys) {
    SimpleSaver& saver = Start(10);
    // Nothing is owned or worn beyond the free defaults, and these need no keys.
    saver.Save();
    EXPECT_FALSE(prefs.HasKey("OwnedLooks"));
    EXPECT_FALSE(prefs.HasKey("WornLooks"));

    ShopWallet(catalogue, saver).Choose(Item("uniform_red"));  // too dear: still nothing
    saver.Save();
    EXPECT_FALSE(prefs.HasKey("OwnedLooks"));
}

TEST_F(ShopWalletTest, TheWardrobeIsSavedUnderItsOwnKeysBesideTheOldOnes) {
    SimpleSaver& saver = Start(1000);
    ShopWallet wallet(catalogue, saver);
    // 1000 - 400 - 300 leaves 300; the blue uniform is free and only gets worn.
    wallet.Choose(Item("uniform_green"));
    wallet.Choose(Item("ball_sky"));
    wallet.Choose(Item("uniform_blue"));

    // A second store reads the file itself. The test never calls Save, so Choose must have done
    // it.
    const platform::PrefsStore onDisk(prefsFile);
    EXPECT_EQ(onDisk.GetInt("Coins"), 300);
    // Owned looks stand in the order they were bought, and the free default is not among them.
    EXPECT_EQ(onDisk.GetString("OwnedLooks"), R"(["uniform_green","ball_sky"])");
    // Here a default is written, because it was picked over another look. The slots are sorted by
    // name, so Ball comes first although the uniform was chosen before it.
    EXPECT_EQ(onDisk.GetString("WornLooks"), R"({"Ball":"ball_sky","Uniform":"uniform_blue"})");
    EXPECT_TRUE(onDisk.HasKey("MainSaveData"));
}

struct BadWardrobeCase {
    const char* name;
    const char* owned;  // the stored texts; nullptr: no such key
    const char* worn;
    std::vector<const char*> ownedAfter;  // what still counts
    const char* wornUniformAfter;
    const char* warning;  // a fragment of the one warning
};

void PrintTo(const BadWardrobeCase& c, std::ostream* os) {
    *os << c.name;
}

class BadWardrobeTest : public ShopWalletTest, public ::testing::WithParamInterface<BadWardrobeCase> {};

TEST_P(BadWardrobeTest, WhatCannotBeUsedReadsAsNotOwnedWithOneWarning) {
    const BadWardrobeCase& c = GetParam();
    // The texts are stored before the restart, so they pass through the normal loading of a save.
    if (c.owned) prefs.SetString("OwnedLooks", c.owned);
    if (c.worn) prefs.SetString("WornLooks", c.worn);
    prefs.SetInt("Coins", 20);
    prefs.Save();
    SimpleSaver& saver = Restart();
    Wardrobe wardrobe(catalogue, saver.Wardrobe);
    wardrobe.DropUnknown();
    wardrobe.DropUnknown();  // every level asks; the warning stays one

    // The log covers both the loading and the two DropUnknown calls, so a warning from either
    // counts and a second one fails the test.
    std::vector<std::string> warnings;
    for (const auto& line : log.Lines())
        if (line.level == platform::LogLevel::Warning) warnings.push_back(line.text);
    // ASSERT stops the test here if there is no warning, since warnings[0] is read next.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    for (const ShopItem& item : catalogue.Items()) {
        // Free looks count as owned whatever the save says, so the cases list only priced ones.
        const bool counts = item.price == 0 ||
                            std::find_if(c.ownedAfter.begin(), c.ownedAfter.end(), [&item](const char* id) {
                                return item.id == id;
                            }) != c.ownedAfter.end();
        EXPECT_EQ(wardrobe.Owns(item), counts) << item.id;
    }
    EXPECT_EQ(wardrobe.Worn(ShopSlot::Uniform).id, c.wornUniformAfter);
    EXPECT_EQ(saver.Coins(), 20) << "the rest of the save is kept";
}

// Damage stays local. A bad entry in the list costs only that entry, and a worn look that is not
// owned or sits in the wrong slot falls back to the free one. An unreadable worn text leaves the
// owned list in use.
INSTANTIATE_TEST_SUITE_P(
    Shop, BadWardrobeTest,
    ::testing::Values(
        BadWardrobeCase{
            "NotJson", "[uniform_red", nullptr, {}, "uniform_blue", "\"OwnedLooks\" is not a JSON list"},
        BadWardrobeCase{"NotAList", R"({"uniform_red":true})", nullptr, {}, "uniform_blue", "\"OwnedLooks\""},
        BadWardrobeCase{"AnEntryThatIsNoName",
                        R"(["uniform_red",7])",
                        R"({"Uniform":"uniform_red"})",
                        {"uniform_red"},
                        "uniform_red",
                        "\"OwnedLooks\" holds 1 entry that is not a look name"},
        BadWardrobeCase{"AnUnknownLook",
                        R"(["uniform_gold","uniform_red"])",
                        R"({"Uniform":"uniform_red"})",
                        {"uniform_red"},
                        "uniform_red",
                        "owned \"uniform_gold\""},
        BadWardrobeCase{"WornButNeverBought",
                        R"(["skin_dark"])",
                        R"({"Uniform":"uniform_green"})",
                        {"skin_dark"},
                        "uniform_blue",
                        "worn Uniform \"uniform_green\""},
        BadWardrobeCase{"WornInTheWrongSlot",
                        R"(["skin_dark"])",
                        R"({"Uniform":"skin_dark"})",
                        {"skin_dark"},
                        "uniform_blue",
                        "worn Uniform \"skin_dark\""},
        BadWardrobeCase{"WornIsNotAnObject",
                        R"(["uniform_red"])",
                        R"("uniform_red")",
                        {"uniform_red"},
                        "uniform_blue",
                        "\"WornLooks\" is not a JSON object"}),
    [](const ::testing::TestParamInfo<BadWardrobeCase>& info) { return std::string(info.param.name); });

TEST(ShopCatalogueTest, ACatalogueThatBreaksItsRulesIsRefusedNamingTheFault) {
    struct Case {
        std::vector<ShopItem> items;
        const char* fault;
    };
    const ShopItem uniform{"uniform_blue", "", ShopSlot::Uniform, 0, {}, {}};
    const ShopItem skin{"skin_light", "", ShopSlot::Skin, 0, {}, {}};
    const ShopItem ball{"ball_orange", "", ShopSlot::Ball, 0, {}, {}};
    // `negative` and `secondDefault` are copies with the same id, so no case may list two of the
    // three, or it would fail as a duplicate instead.
    ShopItem priced = uniform;
    priced.id = "uniform_red";
    priced.price = 10;
    ShopItem negative = priced;
    negative.price = -1;
    ShopItem secondDefault = priced;
    secondDefault.price = 0;
    // The first case breaks two rules, as the repeated uniform is also a second free look. The
    // expected text requires the duplicate to be reported first.
    for (const Case& c : {Case{{uniform, skin, ball, uniform}, "\"uniform_blue\" is listed twice"},
                          Case{{uniform, skin, priced}, "Ball slot has 0 free looks"},
                          Case{{uniform, secondDefault, skin, ball}, "Uniform slot has 2 free looks"},
                          Case{{uniform, skin, ball, negative}, "\"uniform_red\" costs -1 coins"}}) {
        // Caught by hand because the message is checked too, not only the exception type.
        try {
            const ShopCatalogue catalogue(c.items);
            ADD_FAILURE() << "accepted; expected: " << c.fault;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
        }
    }
    // The counterpart: one free look in each slot and a priced one beside them is accepted.
    EXPECT_NO_THROW(ShopCatalogue({uniform, skin, ball, priced}));
}

}  // namespace
}  // namespace VALMOR::Shop
