/*
 * Checks how the profile page's typed texts and chosen indices become a record with its starting
 * budgets. Parsing and the three bonus functions are tested alone first, then together through
 * RunProfileStep, which resets the record, reads the fields in order and adds the bonuses to the
 * start values. An accepted profile moves Stage to 1; a refused one reports the reason, the field
 * and a message and leaves Stage as it was. Several tests run the step repeatedly on one record
 * and so depend on that reset.
 */
#include "rules/profile.h"

#include <gtest/gtest.h>

#include <climits>

#include "rules/skill_rules.h"
#include "tests/support/skill_box_model.h"

namespace dbb {
namespace {

struct ParseCase {
    const char* text;
    // Empty when the text must be refused.
    std::optional<std::int32_t> value;
};

TEST(WholeNumberConversion, AcceptsOnlyASignAndDigitsThatFitIn32Bits) {
    // Both ends of the 32-bit range are paired with the first value beyond them. The row of twenty
    // nines exceeds 64 bits too, so a wider accumulator alone would not be enough to refuse it.
    // Blanks are not trimmed, and a sign needs at least one digit after it.
    const ParseCase cases[] = {
        {"0", 0},
        {"20", 20},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"abc", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"-+1", std::nullopt},
        {"--1", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"１２", std::nullopt},  // full-width digits
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(WholeNumberConversion, ErrorMessageQuotesTheTextAsTyped) {
    EXPECT_EQ(NotIntegerMessage("abc"), "'abc' is not a valid integer value");
    EXPECT_EQ(NotIntegerMessage(""), "'' is not a valid integer value");
}

struct PostCase {
    std::int32_t post;
    int htPoints;
    int spTotal;
};

TEST(PostBonus, RowBoundaries) {
    // Each row is tested at its lowest and highest count: 200 and 299 both give 20 and 2, while
    // 199 falls to 10 and 1. Below 100 the acquired points stay at 0 and just the skill points
    // sink, one for every ten posts, until 9 and everything under it give -10.
    const PostCase cases[] = {
        {INT32_MAX, 80, 8},  {100000, 80, 8}, {1000, 80, 8}, {999, 70, 7}, {800, 70, 7},
        {799, 60, 6},        {600, 60, 6},    {599, 50, 5},  {500, 50, 5}, {499, 40, 4},
        {400, 40, 4},        {399, 30, 3},    {300, 30, 3},  {299, 20, 2}, {200, 20, 2},
        {199, 10, 1},        {150, 10, 1},    {149, 0, 0},   {100, 0, 0},  {99, 0, -1},
        {90, 0, -1},         {89, 0, -2},     {80, 0, -2},   {79, 0, -3},  {70, 0, -3},
        {69, 0, -4},         {60, 0, -4},     {59, 0, -5},   {50, 0, -5},  {49, 0, -6},
        {40, 0, -6},         {39, 0, -7},     {30, 0, -7},   {29, 0, -8},  {20, 0, -8},
        {19, 0, -9},         {10, 0, -9},     {9, 0, -10},   {0, 0, -10},  {-5, 0, -10},
        {INT32_MIN, 0, -10},
    };
    for (const PostCase& c : cases) {
        const Bonus b = PostBonusFor(c.post);
        EXPECT_EQ(b.htPoints, c.htPoints) << c.post;
        EXPECT_EQ(b.spTotal, c.spTotal) << c.post;
        // The post count never moves the cap.
        EXPECT_EQ(b.htCap, 0) << c.post;
    }
}

struct EssenceCase {
    std::int32_t kernel;
    // 64 bits wide because twice INT32_MIN, -4294967296, does not fit in 32.
    std::int64_t htPoints, spTotal, htCap;
};

TEST(EssenceBonus, RunsOnWithoutAJumpAndTruncatesHalvesTowardZero) {
    // Up to 10 the listed counts give two acquired points each and half a skill point and half a
    // cap point, so 9 gives 18, 4 and 4. From 10 to 30 they fit one acquired point per count and
    // one skill point per four: 14 gives 20 + 4 = 24 and 5 + 1 = 6. Halves are cut toward zero, so
    // -3 gives -1 and not -2.
    const EssenceCase cases[] = {
        {INT32_MAX, 40, 10, 5},
        {1000, 40, 10, 5},
        {30, 40, 10, 5},
        {29, 39, 9, 5},
        {14, 24, 6, 5},
        {13, 23, 5, 5},
        {10, 20, 5, 5},
        {9, 18, 4, 4},
        {1, 2, 0, 0},
        {0, 0, 0, 0},
        {-1, -2, 0, 0},
        {-3, -6, -1, -1},
        {INT32_MIN, -4294967296LL, -1073741824, -1073741824},
    };
    for (const EssenceCase& c : cases) {
        const Bonus b = EssenceBonusFor(c.kernel);
        EXPECT_EQ(b.htPoints, c.htPoints) << c.kernel;
        EXPECT_EQ(b.spTotal, c.spTotal) << c.kernel;
        EXPECT_EQ(b.htCap, c.htCap) << c.kernel;
    }
}

TEST(RankBonus, OnlyTheKingsGetFive) {
    // Indexed by degree; each pair is the skill point bonus, then the cap bonus.
    const int expected[][2] = {{0, 0}, {3, 3}, {3, 3}, {3, 3}, {3, 3}, {5, 5}};
    for (int degree = 0; degree < 6; ++degree) {
        const Bonus b = RankBonusFor(degree);
        EXPECT_EQ(b.htPoints, 0);
        EXPECT_EQ(b.spTotal, expected[degree][0]) << degree;
        EXPECT_EQ(b.htCap, expected[degree][1]) << degree;
    }
}

// googletest builds a new fixture for each test, but inside one test the record and the ticks
// carry over from one Run to the next.
class ProfileStep : public ::testing::Test {
  protected:
    ProfileOutcome Run(const ProfilePage& page) { return RunProfileStep(record, boxes, page); }
    OfficerRecord record;
    TickedSkills ticked;
    // Initialised from ticked, so it has to stay declared after it.
    PlainSkillBoxes boxes{ticked};
};

TEST_F(ProfileStep, DefaultProfileGivesTheStartBudgets) {
    // A leftover tick and a partly spent budget show that the step starts over instead of building
    // on the old state.
    ticked.Set(7, true);
    record.SP_Left = 3;
    const ProfileOutcome outcome = Run({});
    ASSERT_FALSE(outcome.Refused());
    EXPECT_EQ(record.HT_Points, 150);
    EXPECT_EQ(record.HT_Left, 150);
    EXPECT_EQ(record.HT_Cap, 85);
    EXPECT_EQ(record.SP_Total, 15);
    EXPECT_EQ(record.SP_Left, 15);
    EXPECT_EQ(record.Stage, 1);
    EXPECT_TRUE(ticked.Empty());
    for (int i = 0; i < kAbilityCount; ++i) {
        EXPECT_EQ(record.XT_Val[static_cast<std::size_t>(i)], 30);
        EXPECT_EQ(record.HT_Val[static_cast<std::size_t>(i)], 30);
    }
    EXPECT_EQ(AcquiredGroupCaption(record), "后天：上限85--剩余点数150--能力总和150");
    EXPECT_EQ(SkillPointsCaption(record.SP_Left), "剩余点数：15");
}

struct BudgetCase {
    const char* post;
    const char* kernel;
    int degree;
    std::int32_t htPoints, htCap, spTotal;
};

TEST_F(ProfileStep, BonusesAddToTheStartValues) {
    // The start values are 150 points, cap 85 and 15 skill points. First row: 1000 posts add 80, 0
    // and 8, 30 essences add 40, 5 and 10, degree 5 adds 0, 5 and 5, giving 270, 95 and 38. In the
    // row with -3 essences, degree 1 outweighs the loss: cap 85 - 1 + 3 = 87 and skill points 15 -
    // 1 + 3 = 17.
    const BudgetCase cases[] = {
        {"1000", "30", 5, 270, 95, 38},  // the maxima
        {"9", "1", 0, 152, 85, 5},       // the fewest skill points with counts of zero or more
        {"9", "0", 0, 150, 85, 5},      {"149", "-3", 1, 144, 87, 17},
        {"200", "14", 3, 194, 93, 26},
    };
    for (const BudgetCase& c : cases) {
        ProfilePage page;
        page.post = c.post;
        page.kernel = c.kernel;
        page.degree = c.degree;
        ASSERT_FALSE(Run(page).Refused()) << c.post;
        EXPECT_EQ(record.HT_Points, c.htPoints) << c.post << '/' << c.kernel;
        // Nothing has been spent yet, so what is left equals the whole budget.
        EXPECT_EQ(record.HT_Left, c.htPoints);
        EXPECT_EQ(record.HT_Cap, c.htCap) << c.post << '/' << c.kernel;
        EXPECT_EQ(record.SP_Total, c.spTotal) << c.post << '/' << c.kernel;
        EXPECT_EQ(record.SP_Left, c.spTotal);
    }
}

TEST_F(ProfileStep, ExtremeEssenceCountsSaturateAndKeepTheirSign) {
    ProfilePage page;
    page.kernel = "-2147483648";
    ASSERT_FALSE(Run(page).Refused());
    // 150 - 4294967296 lies below the 32-bit range and is clamped. Plain narrowing would wrap it
    // to 150, which looks like an ordinary budget.
    EXPECT_EQ(record.HT_Points, INT32_MIN);
    EXPECT_EQ(record.HT_Left, INT32_MIN);
    // Cap and skill points lose only half the count, which still fits, so they must come out exact
    // and not clamped.
    EXPECT_EQ(record.HT_Cap, 85 - 1073741824);
    EXPECT_EQ(record.SP_Total, 15 - 1073741824);
    EXPECT_EQ(AcquiredGroupCaption(record),
              "后天：上限-1073741739--剩余点数-2147483648--能力总和150");

    // At the other end the bonuses stop at their top rows, so there is nothing to clamp: 150 + 80
    // + 40 = 270.
    page.kernel = "2147483647";
    page.post = "2147483647";
    ASSERT_FALSE(Run(page).Refused());
    EXPECT_EQ(record.HT_Points, 270);
    EXPECT_EQ(record.HT_Cap, 90);
    EXPECT_EQ(record.SP_Total, 33);
}

struct RefusalCase {
    const char* age;
    const char* face;
    const char* post;
    const char* kernel;
    ProfileRefusal refusal;
    ProfileField field;
    const char* message;
};

TEST_F(ProfileStep, TheFirstFailureInReadingOrderDecides) {
    // Every field is read and range-checked before the next one is read: age 0 wins over face -1,
    // and face -1 wins over the unreadable post. Age 300 must be tested at full width, since cut
    // to a byte it would be 44 and pass.
    const RefusalCase cases[] = {
        {"0", "0", "100", "0", ProfileRefusal::Age, ProfileField::Age,
         "年龄需大于等于1，小于等于99！"},
        {"100", "0", "100", "0", ProfileRefusal::Age, ProfileField::Age,
         "年龄需大于等于1，小于等于99！"},
        {"-1", "0", "100", "0", ProfileRefusal::Age, ProfileField::Age,
         "年龄需大于等于1，小于等于99！"},
        {"256", "0", "100", "0", ProfileRefusal::Age, ProfileField::Age,
         "年龄需大于等于1，小于等于99！"},
        {"300", "0", "100", "0", ProfileRefusal::Age, ProfileField::Age,
         "年龄需大于等于1，小于等于99！"},
        {"0", "-1", "100", "0", ProfileRefusal::Age, ProfileField::Age,
         "年龄需大于等于1，小于等于99！"},
        {"20", "-1", "100", "0", ProfileRefusal::Face, ProfileField::Face,
         "请确保你选择了一个正确的头像编号！"},
        {"20", "-1", "abc", "0", ProfileRefusal::Face, ProfileField::Face,
         "请确保你选择了一个正确的头像编号！"},
        {"", "-1", "100", "0", ProfileRefusal::NotInteger, ProfileField::Age,
         "'' is not a valid integer value"},
        {"20", "x", "100", "0", ProfileRefusal::NotInteger, ProfileField::Face,
         "'x' is not a valid integer value"},
        {"20", "0", "abc", "x", ProfileRefusal::NotInteger, ProfileField::Post,
         "'abc' is not a valid integer value"},
        {"20", "0", "100", "1e3", ProfileRefusal::NotInteger, ProfileField::Kernel,
         "'1e3' is not a valid integer value"},
        {"20", "0", "9999999999", "0", ProfileRefusal::NotInteger, ProfileField::Post,
         "'9999999999' is not a valid integer value"},
    };
    for (const RefusalCase& c : cases) {
        ProfilePage page;
        page.age = c.age;
        page.face = c.face;
        page.post = c.post;
        page.kernel = c.kernel;
        // The record is shared by all rows, so Stage is set again to keep one row's outcome from
        // reaching the next.
        record.Stage = 0;
        const ProfileOutcome outcome = Run(page);
        EXPECT_EQ(outcome.refusal, c.refusal) << c.age << ' ' << c.face << ' ' << c.post;
        EXPECT_EQ(outcome.field, c.field) << c.age << ' ' << c.face << ' ' << c.post;
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(record.Stage, 0);
    }
}

TEST_F(ProfileStep, AgesAndPortraitsAtTheirLimitsAreAccepted) {
    // The inclusive ends of the age range, each with the lowest portrait number and a large one.
    for (const char* age : {"1", "99"}) {
        for (const char* face : {"0", "99999"}) {
            ProfilePage page;
            page.age = age;
            page.face = face;
            EXPECT_FALSE(Run(page).Refused()) << age << ' ' << face;
        }
    }
}

TEST_F(ProfileStep, ARefusedProfileLeavesTheStartValuesAndWhatWasReadBeforeIt) {
    // An earlier pass left its traces everywhere.
    ASSERT_FALSE(Run({}).Refused());
    // Traces of a pass already worked on, none of which may outlive the refused run below.
    record.HT_Left = 3;
    record.SP_Left = 1;
    record.XT_Val[0] = 40;
    ticked.Set(56, true);
    record.Stage = 0;  // the member went back to the profile page

    ProfilePage page;
    page.gender = 1;
    page.age = "30";
    page.face = "-7";
    // Type and post come after the portrait in reading order. They differ from the start values,
    // so the checks below would notice if they had been read.
    page.type = 2;
    page.post = "1000";
    const ProfileOutcome outcome = Run(page);
    ASSERT_EQ(outcome.refusal, ProfileRefusal::Face);

    // Begins as a fresh record and takes only the three fields read up to the refusal.
    OfficerRecord expected;
    expected.Gender = 1;
    expected.Age = 30;
    expected.Face = -7;  // stored, then found below 0
    EXPECT_EQ(record.Gender, expected.Gender);
    EXPECT_EQ(record.Age, expected.Age);
    EXPECT_EQ(record.Face, expected.Face);
    EXPECT_EQ(record.Type, 0);
    EXPECT_EQ(record.Post, 100);
    EXPECT_EQ(record.XT_Val, expected.XT_Val);
    // With the bonus for 1000 posts this would be 230; a refused profile gets none.
    EXPECT_EQ(record.HT_Left, 150);
    EXPECT_EQ(record.SP_Left, 15);
    EXPECT_EQ(record.Stage, 0);
    EXPECT_TRUE(ticked.Empty());
}

TEST_F(ProfileStep, ComboIndicesAreStoredAsChosen) {
    // Neighbouring fields get different indices, so two of them swapped would fail.
    ProfilePage page;
    page.gender = 1;
    page.type = 5;
    page.desire = 2;
    page.belief = 4;
    page.character = 3;
    page.drink = 2;
    page.care = 1;
    page.degree = 4;
    ASSERT_FALSE(Run(page).Refused());
    EXPECT_EQ(record.Gender, 1);
    EXPECT_EQ(record.Type, 5);
    EXPECT_EQ(record.Desire, 2);
    EXPECT_EQ(record.Belief, 4);
    EXPECT_EQ(record.Character, 3);
    EXPECT_EQ(record.Drink, 2);
    EXPECT_EQ(record.Care, 1);
    EXPECT_EQ(record.Degree, 4);
}

}  // namespace
}  // namespace dbb
