// The profile step fed whatever a member can type into the four edit boxes and any item of the
// eight drop-down lists. The expected outcome is worked out here from the sign-up sheet's rules,
// without the rules core's tables: the refusal that the reading order reaches first, the record
// it leaves, and for an accepted profile the exact budgets, cap and skill points.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "rules/ability_page.h"
#include "rules/acquired.h"
#include "rules/innate.h"
#include "rules/profile.h"
#include "tests/support/skill_box_model.h"

namespace dbb {
namespace {

// Aborting is how a finding reaches libFuzzer, which takes it as a crash and keeps the input. Only
// the four texts and the rank are printed; the other drop-down items have to be found from the
// kept input.
[[noreturn]] void Fail(const char* what, const ProfilePage& page) {
    std::fprintf(stderr, "profile step: %s\n  age '%s' face '%s' post '%s' kernel '%s' degree %d\n",
                 what, page.age.c_str(), page.face.c_str(), page.post.c_str(), page.kernel.c_str(),
                 page.degree);
    std::abort();
}

// An optional sign and decimal digits whose value fits in 32 bits.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    std::size_t at = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        at = 1;
    }
    // Catches the empty text and a sign with nothing after it; neither would enter the loop below,
    // and both would otherwise count as 0.
    if (at == text.size()) return std::nullopt;
    // The cap at 2^32 keeps the next multiplication by ten far inside 64 bits, and a value that
    // reaches the cap is out of range with either sign. The sign goes on after the loop, so
    // "-2147483648" passes while "2147483648" does not.
    std::int64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return std::nullopt;
        // Past 2^31 every longer text is out of range: stop growing there.
        magnitude =
            std::min<std::int64_t>(magnitude * 10 + (text[at] - '0'), std::int64_t{1} << 32);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return value;
}

// With a very low kernel, 2 * kernel leaves 32 bits: -2147483648 gives 150 - 4294967296, which is
// expected as -2147483648. The sums are made in 64 bits first, so the clamp is applied once, to
// the finished value.
std::int64_t Saturated(std::int64_t value) {
    return std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
}

struct Expected {
    std::int64_t htPoints;
    std::int64_t spTotal;
    std::int64_t htCap;
};

// 150 / 15 / 85 plus the post, essence and rank bonuses, from the rows' own rules.
Expected BonusesFor(std::int64_t post, std::int64_t kernel, int degree) {
    // Post 450, kernel 17 and degree 2 give 150 + 40 + 27 = 217 ability points, 15 + 4 + 6 + 3 =
    // 28 skill points and a cap of 85 + 5 + 3 = 93.
    std::int64_t ht = 150;
    std::int64_t sp = 15;
    std::int64_t cap = 85;
    // Tested from the top down, so each branch relies on the ones above having failed; 100 to 149
    // match none and leave the start values.
    if (post >= 1000) {
        ht += 80, sp += 8;
    } else if (post >= 800) {
        ht += 70, sp += 7;
    } else if (post >= 600) {
        ht += 60, sp += 6;
    } else if (post >= 200) {
        ht += post / 100 * 10, sp += post / 100;  // one row per hundred from 200 to 599
    } else if (post >= 150) {
        ht += 10, sp += 1;
    } else if (post < 100) {
        // Post 45 costs 10 - 4 = 6 and post 99 costs 1; below 10, negative counts included, the
        // loss stays at 10.
        sp -= post >= 10 ? 10 - post / 10 : 10;  // one point less per ten posts short of 100
    }
    if (kernel >= 30) {
        ht += 40, sp += 10, cap += 5;
    } else if (kernel >= 10) {
        // Kernel 10 adds 20 and 5, kernel 29 adds 39 and 9, just short of the row for 30.
        ht += kernel + 10, sp += 5 + (kernel - 10) / 4, cap += 5;
    } else {
        ht += 2 * kernel, sp += kernel / 2, cap += kernel / 2;  // C++ halves toward zero too
    }
    const int rankPoints = degree == 0 ? 0 : degree == 5 ? 5 : 3;
    sp += rankPoints;
    cap += rankPoints;
    return {Saturated(ht), Saturated(sp), Saturated(cap)};
}

// The four texts: anything at all, or a number written in one of the ways a member might.
std::string Text(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return std::to_string(in.ConsumeIntegral<std::int32_t>());
        // Drawn from 64 bits, so the value is often past 32; a negative one comes out like "+-5",
        // which WholeNumber refuses.
        case 1:
            return "+" + std::to_string(in.ConsumeIntegral<std::int64_t>());
        // "0200" reads as 200, but "0-5" has its sign after a digit and is no number. The small
        // range gives ages of 1 to 99 a fair chance, which 32 random bits hardly do.
        case 2:
            return "0" + std::to_string(in.ConsumeIntegralInRange<std::int64_t>(-5, 200));
        default:
            return in.ConsumeRandomLengthString(24);
    }
}

// The highest index, for ranges that include both ends. The list must not be empty: 0 to -1 is no
// range, and the provider aborts on it.
template <typename List>
int LastIndex(const List& items) {
    return static_cast<int>(items.size()) - 1;
}

// Keeps ticks without any rule about which may be set, so the fuzzer can begin with a skill ticked
// and look at ticked_ directly after the step.
class MarkedBoxes final : public SkillBoxes {
  public:
    bool IsTicked(SkillCode code) const override { return ticked_.Has(code); }
    void SetTicked(SkillCode code, bool ticked) override { ticked_.Set(code, ticked); }
    TickedSkills ticked_;
};

}  // namespace
}  // namespace dbb

// One input runs the step once; WholeNumber and BonusesFor then work out the same page separately
// and the results are compared. The order of the Consume calls gives the bytes their meaning, so
// moving one changes what stored inputs stand for. Input that runs out is no error: later numbers
// take the low end of their range, so an empty input has the age "-2147483648" and is refused for
// it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dbb;
    FuzzedDataProvider in(data, size);

    // A record left over from an earlier pass: the step must start afresh whatever it holds.
    OfficerRecord record;
    record.HT_Points = in.ConsumeIntegral<std::int32_t>();
    record.SP_Left = in.ConsumeIntegral<std::int32_t>();
    record.HT_Val[ML] = in.ConsumeIntegral<std::uint8_t>();
    record.XT_Floor = in.ConsumeIntegral<std::int32_t>();
    MarkedBoxes boxes;
    // Ticked beforehand so that the check on ticked_ below can tell a step that clears the boxes
    // from one that leaves them alone.
    boxes.ticked_.Set(kSkillCodes[in.ConsumeIntegralInRange(0, kSkillCount - 1)], true);

    ProfilePage page;
    page.gender = in.ConsumeIntegralInRange(0, LastIndex(kGenderItems));
    page.type = in.ConsumeIntegralInRange(0, LastIndex(kTypeItems));
    page.desire = in.ConsumeIntegralInRange(0, LastIndex(kDesireItems));
    page.belief = in.ConsumeIntegralInRange(0, LastIndex(kBeliefItems));
    page.character = in.ConsumeIntegralInRange(0, LastIndex(kCharacterItems));
    page.drink = in.ConsumeIntegralInRange(0, LastIndex(kDrinkItems));
    page.care = in.ConsumeIntegralInRange(0, LastIndex(kCareItems));
    page.degree = in.ConsumeIntegralInRange(0, LastIndex(kDegreeItems));
    page.age = Text(in);
    page.face = Text(in);
    page.post = Text(in);
    page.kernel = Text(in);

    const ProfileOutcome outcome = RunProfileStep(record, boxes, page);
    if (std::getenv("DBB_FUZZ_TRACE") != nullptr) {  // to retrace a finding
        std::fprintf(stderr, "age '%s' face '%s' post '%s' kernel '%s' degree %d -> %s\n",
                     page.age.c_str(), page.face.c_str(), page.post.c_str(), page.kernel.c_str(),
                     page.degree, outcome.Refused() ? outcome.message.c_str() : "accepted");
    }

    // The record as the step must leave it: start values, then whatever was read in order.
    struct {
        std::int64_t age = 20, face = 0, post = 100, kernel = 0;
        bool combos = false;  // the six traits and the rank read
    } read;
    ProfileRefusal refusal = ProfileRefusal::None;
    ProfileField field = ProfileField::None;
    std::string message;
    auto notInteger = [&](const std::string& text, ProfileField at) {
        refusal = ProfileRefusal::NotInteger;
        field = at;
        message = "'" + text + "' is not a valid integer value";
    };
    const auto age = WholeNumber(page.age);
    const auto face = WholeNumber(page.face);
    const auto post = WholeNumber(page.post);
    const auto kernel = WholeNumber(page.kernel);
    // Each init-statement runs just when the chain gets that far, after the test above it has
    // ruled out an empty optional, so read fills in reading order. An age out of range is not
    // stored: "100" leaves 20. A negative face is: age "30" and face "-1" leave 30 and -1, with
    // the traits still 0.
    if (!age) {
        notInteger(page.age, ProfileField::Age);
    } else if (*age < 1 || *age > 99) {
        refusal = ProfileRefusal::Age, field = ProfileField::Age, message = kAgeMessage;
    } else if (read.age = *age; !face) {
        notInteger(page.face, ProfileField::Face);
    } else if (read.face = *face; *face < 0) {
        refusal = ProfileRefusal::Face, field = ProfileField::Face, message = kFaceMessage;
    } else if (read.combos = true; !post) {
        notInteger(page.post, ProfileField::Post);
    } else if (read.post = *post; !kernel) {
        notInteger(page.kernel, ProfileField::Kernel);
    } else {
        read.kernel = *kernel;
    }

    if (outcome.refusal != refusal) Fail("not the refusal the reading order reaches first", page);
    if (outcome.field != field) Fail("the refusal names another box", page);
    if (outcome.message != message) Fail("not the refusal's message", page);
    // Checked ahead of the return for refusals, so a refused step must have cleared the boxes as
    // well.
    if (!boxes.ticked_.Empty()) Fail("a skill still ticked", page);
    if (record.Gender != page.gender || record.Age != read.age || record.Face != read.face ||
        record.Post != read.post || record.Kernel != read.kernel) {
        Fail("not the fields read before the step ended", page);
    }
    auto combo = [&](int index) { return read.combos ? index : 0; };
    if (record.Type != combo(page.type) || record.Desire != combo(page.desire) ||
        record.Belief != combo(page.belief) || record.Character != combo(page.character) ||
        record.Drink != combo(page.drink) || record.Care != combo(page.care)) {
        Fail("a trait not as read", page);
    }
    if (record.HT_Sum != 0 || record.XT_Floor != 0) Fail("a field not at its start value", page);

    if (refusal != ProfileRefusal::None) {
        // Degree must still be 0 even when post or kernel is refused, after the six traits have
        // been stored. The abilities are compared with a fresh value of their own type; they are
        // expected at 30 only once the profile is accepted.
        const bool startValues =
            record.Stage == 0 && record.Degree == 0 && record.HT_Points == 150 &&
            record.HT_Left == 150 && record.HT_Cap == 85 && record.SP_Total == 15 &&
            record.SP_Left == 15 && record.XT_Val == decltype(record.XT_Val){} &&
            record.HT_Val == decltype(record.HT_Val){};
        if (!startValues) Fail("a refused step changed more than the fields read", page);
        return 0;
    }

    const Expected expected = BonusesFor(read.post, read.kernel, page.degree);
    if (record.HT_Points != expected.htPoints) Fail("HT_Points", page);
    if (record.SP_Total != expected.spTotal) Fail("SP_Total", page);
    if (record.HT_Cap != expected.htCap) Fail("HT_Cap", page);
    // A check on BonusesFor as much as on the step, since the two agree by now. The ends are 150 +
    // 80 + 40 = 270, 85 + 5 + 5 = 95, 15 - 10 = 5 and 15 + 8 + 10 + 5 = 38. A negative kernel can
    // go lower, -3 with degree 0 giving a cap of 84, so it is left out.
    if (read.post >= 0 && read.kernel >= 0) {
        if (record.HT_Points < 150 || record.HT_Points > 270 || record.HT_Cap < 85 ||
            record.HT_Cap > 95 || record.SP_Total < 5 || record.SP_Total > 38) {
            Fail("outside the bounds of counts of zero or more", page);
        }
    }
    if (record.HT_Left != record.HT_Points || record.SP_Left != record.SP_Total) {
        Fail("the budgets left are not the budgets", page);
    }
    if (record.Stage != 1 || record.Degree != page.degree) Fail("Stage or rank", page);
    for (std::size_t i = 0; i < kAbilityCount; ++i) {
        if (record.XT_Val[i] != 30 || record.HT_Val[i] != 30) Fail("an ability not at 30", page);
    }
    // The sum of 150 is written out here because HT_Sum is still 0 at this point, as checked
    // above.
    const std::string caption = "后天：上限" + std::to_string(expected.htCap) + "--剩余点数" +
                                std::to_string(expected.htPoints) + "--能力总和150";
    if (AcquiredGroupCaption(record) != caption) Fail("the acquired group's caption", page);
    return 0;
}
