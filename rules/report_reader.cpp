/*
 * Turns pasted forum text into structured sign-up reports, with a finding for each line that is
 * missing, misplaced or unreadable. ReadReports splits the text once, looks for start headings and
 * runs one Reader per heading; the Reader moves a single index, at_, through the fixed block, the
 * skill lines and the biography, in that order. A table, kItems, gives the expected lines and
 * serves both directions: reading matches against it, and rebuilding the clean layout walks it
 * again. Each phase starts only if the one before reached its closing line; otherwise the report
 * counts as cut off and the search goes on from where the Reader stopped.
 */
#include "rules/report_reader.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "rules/profile.h"
#include "rules/report_check.h"

namespace dbb {
namespace {

constexpr std::string_view kStartHeading = "基本情况";
constexpr std::string_view kSkillHeading = "技能";
constexpr std::string_view kStoryHeading = "列传：";
constexpr int kFirstSkillLine = 38;  // the report line of the first skill line
// So many lines in a row that fit nowhere end a report: it was cut off, and what follows is
// the rest of the post, not a report spoilt line by line.
constexpr int kStrayLinesThatEndAReport = 3;

// The kind decides how Take treats the rest of the line: Name keeps it untouched, Number takes a
// whole number, Byte also limits that to 0..255, Choice looks it up in a list, and Bonus splits it
// into three numbers.
enum class Kind { Heading, Name, Number, Byte, Choice, Bonus };

// One expected line. The prefix both recognises the line on reading and is written back in front
// of the value by BuildLines.
struct Item {
    std::string_view prefix;  // the whole line, for a heading
    Kind kind;
    int field;  // a ReportField, -1 for a heading
    int line;   // the report line as the program writes it
    // The wizard page a finding on this line is filed under, counted as in Finding::stage.
    int stage;
    // Borrowed, with choiceCount as its length: the array must outlive the table. Set for Choice
    // items alone.
    const std::string_view* choices = nullptr;
    int choiceCount = 0;
};

// Takes the list by reference and keeps a pointer into it, so pass arrays with static storage. The
// stage is fixed at 0, as the choices here all lie on the profile page.
template <std::size_t N>
constexpr Item Choice(std::string_view prefix, ReportField field, int line,
                      const std::array<std::string_view, N>& items) {
    return {prefix, Kind::Choice, static_cast<int>(field), line,
            0,      items.data(), static_cast<int>(N)};
}

constexpr Item Value(std::string_view prefix, Kind kind, ReportField field, int line, int stage) {
    return {prefix, kind, static_cast<int>(field), line, stage};
}

constexpr Item Heading(std::string_view text, int line, int stage) {
    return {text, Kind::Heading, -1, line, stage};
}

using F = ReportField;
// The report from its second line up to "技能", in order; the empty lines between its blocks are
// not items (a forum may double or drop them).
constexpr std::array<Item, 32> kItems{{
    Value("姓：", Kind::Name, F::Xing, 2, 3),
    Value("名：", Kind::Name, F::Ming, 3, 3),
    Value("字：", Kind::Name, F::Zi, 4, 3),
    Value("音：", Kind::Name, F::Yin, 5, 3),
    Value("头像：", Kind::Number, F::Face, 6, 0),
    Choice("性别：", F::Gender, 7, kGenderItems),
    Value("年龄：", Kind::Byte, F::Age, 8, 0),
    Choice("类型：", F::Type, 9, kTypeItems),
    Choice("信念：", F::Belief, 10, kBeliefItems),
    Choice("性格：", F::Character, 11, kCharacterItems),
    Choice("关心：", F::Care, 12, kCareItems),
    Choice("饮酒：", F::Drink, 13, kDrinkItems),
    Choice("物欲：", F::Desire, 14, kDesireItems),
    Heading("先天五维", 16, 1),
    Value("统率：", Kind::Byte, F::InnateTS, 17, 1),
    Value("武力：", Kind::Byte, F::InnateWL, 18, 1),
    Value("智力：", Kind::Byte, F::InnateZL, 19, 1),
    Value("政治：", Kind::Byte, F::InnateZZ, 20, 1),
    Value("魅力：", Kind::Byte, F::InnateML, 21, 1),
    Heading("加成", 23, 0),
    Value("发帖数：", Kind::Number, F::Post, 24, 0),
    Value("精华数：", Kind::Number, F::Kernel, 25, 0),
    Choice("身份：", F::Degree, 26, kDegreeItems),
    Value("附加后天能力+", Kind::Bonus, F::Bonus, 27, 0),
    Heading("最终能力", 29, 1),
    Value("统率：", Kind::Byte, F::AcquiredTS, 30, 1),
    Value("武力：", Kind::Byte, F::AcquiredWL, 31, 1),
    Value("智力：", Kind::Byte, F::AcquiredZL, 32, 1),
    Value("政治：", Kind::Byte, F::AcquiredZZ, 33, 1),
    Value("魅力：", Kind::Byte, F::AcquiredML, 34, 1),
    Value("五维总和：", Kind::Number, F::AcquiredSum, 35, 1),
    Heading(kSkillHeading, 37, 2),
}};
// Also serves as the "nothing matched" index in ReadFixedPart and as the sign that the block is
// complete.
constexpr std::size_t kFixedItems = kItems.size();
// The empty lines the program writes after these report lines.
constexpr std::array<int, 4> kBlankAfter{14, 21, 27, 35};

// Line breaks need no place here because Split has removed them, and no-break spaces have already
// become ' '.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimEnd(s);
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

// substr shortens itself to the text, so a line shorter than the prefix compares unequal instead
// of failing. An empty prefix matches every line.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The no-break spaces a browser copies in place of blanks become blanks again; a line break is
// LF, CR LF or a lone CR.
struct Text {
    // The views in `lines` point into this string, so it must stay alive and unchanged for as long
    // as any of them is used.
    std::string normalised;
    std::vector<std::string_view> lines;
};

Text Split(std::string_view raw) {
    Text text;
    // Replacement turns two bytes into one and never lengthens the text, so this room is enough.
    text.normalised.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // C2 A0 is the no-break space in UTF-8. The bound check comes first so that a C2 at the
        // very end is copied as it stands.
        if (raw[i] == '\xC2' && i + 1 < raw.size() && raw[i + 1] == '\xA0') {
            text.normalised += ' ';
            ++i;
        } else {
            text.normalised += raw[i];
        }
    }
    const std::string_view all = text.normalised;
    std::size_t start = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] != '\n' && all[i] != '\r') continue;
        text.lines.push_back(all.substr(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise add an empty line after each line.
        // That matters because blank lines are counted later: "a\r\nb" gives "a" and "b".
        if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Keeps a last line that has no break after it. A text that ends in a break gets no extra
    // empty line, and an empty text gives no lines at all.
    if (start < all.size()) text.lines.push_back(all.substr(start));
    return text;
}

bool IsReportStart(std::string_view line) {
    return Trim(line) == kStartHeading;
}

// What a forum puts in front of a quoted post.
bool IsQuoteHeader(std::string_view line) {
    const std::string_view t = Trim(line);
    return StartsWith(t, "引用") || (StartsWith(t, "原帖由") && Contains(t, "发表")) ||
           StartsWith(t, "以下是引用") || t == "QUOTE:" || t == "Quote:" || t == "quote:";
}

bool IsEditNotice(std::string_view line) {
    return Contains(line, "本帖最后由") && Contains(line, "编辑");
}

// Looks anywhere in the line, since a forum may put other words before the date.
bool IsPostHeader(std::string_view line) {
    return Contains(line, "发表于");
}

// A floor number ("2#", "#2") or the names forums give the first floors.
bool IsFloor(std::string_view line) {
    std::string_view t = Trim(line);
    if (t == "楼主" || t == "沙发" || t == "板凳" || t == "地板") return true;
    if (t.empty()) return false;
    // One mark is taken off, at the back or else at the front, and the rest must be digits: "12#"
    // leaves "12" and fits, a lone "#" leaves nothing and does not.
    if (t.back() == '#') {
        t.remove_suffix(1);
    } else if (t.front() == '#') {
        t.remove_prefix(1);
    } else {
        return false;
    }
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A line of dashes, underscores or the like, as forums draw above a signature.
bool IsSeparator(std::string_view line) {
    // Every character must be a mark, and at least three are needed, of one sort or mixed: "-=-"
    // counts, "——" has two marks and does not. A blank line has none, so it is no separator.
    std::string_view t = Trim(line);
    int marks = 0;
    while (!t.empty()) {
        if (std::string_view("-_=*~").find(t.front()) != std::string_view::npos) {
            t.remove_prefix(1);
        } else if (StartsWith(t, "—") || StartsWith(t, "─") || StartsWith(t, "━")) {
            // Each of these three characters takes three bytes in UTF-8; another one added here
            // must have the same length.
            t.remove_prefix(3);
        } else {
            return false;
        }
        ++marks;
    }
    return marks >= 3;
}

// Where one post's text ends whatever it holds.
bool IsBoundary(std::string_view line) {
    return IsReportStart(line) || IsQuoteHeader(line) || IsEditNotice(line) || IsPostHeader(line) ||
           IsFloor(line) || IsSeparator(line);
}

// Headings must fill the whole line but may have blanks around them. Value lines must begin with
// the prefix at the first byte, so an indented value line does not match.
bool Matches(const Item& item, std::string_view line) {
    if (item.prefix.empty()) return false;
    if (item.kind == Kind::Heading) return Trim(line) == item.prefix;
    return StartsWith(line, item.prefix);
}

std::string Quoted(std::string_view text) {
    return "“" + std::string(text) + "”";
}

// Items are trimmed for display, so a choice stored with a trailing blank reads cleanly in a
// message.
std::string Joined(const std::string_view* items, int count) {
    std::string joined;
    for (int i = 0; i < count; ++i) {
        if (i > 0) joined += "、";
        joined += std::string(Trim(items[i]));
    }
    return joined;
}

// Reads one report and is used once: Read() first, then next() for the place to go on from. It
// keeps a reference to the caller's lines, which must outlive it.
class Reader {
  public:
    // `start` is the index of the "基本情况" line. Text lines count from 1, so start 4 gives
    // firstTextLine 5, while reading begins at index 5, the line after the heading.
    Reader(const std::vector<std::string_view>& lines, std::size_t start)
        : lines_(lines), at_(start + 1) {
        report_.firstTextLine = static_cast<int>(start) + 1;
        report_.lastTextLine = report_.firstTextLine;
    }

    ReadReport Read() {
        ReadFixedPart();
        if (stage_ == Stage::Skills) ReadSkills();
        if (stage_ == Stage::Story) ReadStory();
        report_.complete = stage_ == Stage::Done;
        // Reaching the biography is not enough: a field that was missing or could not be parsed
        // has no source line, and one such field makes the report incomplete.
        if (report_.complete) {
            for (const SourceLine& field : report_.fields) {
                if (!field.Read()) report_.complete = false;
            }
        }
        // Must come before the move below, as it reads the record, skills and story out of
        // report_.
        BuildLines();
        return std::move(report_);
    }

    // Index of the first line this report did not consume. It stays valid after Read(), which
    // moves out report_ but not at_.
    std::size_t next() const { return at_; }

  private:
    // Moves forward from Fixed to Done, or to CutOff from Fixed or Skills. The story has no
    // cut-off, because it may end anywhere.
    enum class Stage { Fixed, Skills, Story, Done, CutOff };

    int TextLine(std::size_t index) const { return static_cast<int>(index) + 1; }

    void Find(int line, std::size_t index, int stage, std::string text) {
        report_.findings.push_back({line, TextLine(index), stage, std::move(text)});
    }

    // Stray lines are held back until the next line that fits: so many in a row end the report.
    bool Stray(std::size_t index, int line, int stage) {
        if (strays_.empty()) firstStray_ = index;
        strays_.push_back({line, TextLine(index), stage,
                           "原文第" + std::to_string(TextLine(index)) + "行" +
                               Quoted(TrimEnd(lines_[index])) + "：报名表里没有这样的一行"});
        if (static_cast<int>(strays_.size()) < kStrayLinesThatEndAReport) return false;
        at_ = firstStray_;
        return true;
    }

    // Call for every line that fits. A fitting line proves that the strays before it lay inside
    // the report, so they become real findings, and the report now reaches at least to this line.
    void Placed(std::size_t index) {
        report_.findings.insert(report_.findings.end(), strays_.begin(), strays_.end());
        strays_.clear();
        report_.lastTextLine = TextLine(index);
    }

    void CutOff(int afterLine, int stage, std::string_view missing) {
        stage_ = Stage::CutOff;
        // Strays still waiting were followed by nothing that fits, so they count as the rest of
        // the post and are dropped without findings.
        strays_.clear();
        report_.findings.push_back({afterLine, report_.lastTextLine, stage,
                                    "第" + std::to_string(afterLine) + "行后报名表中断：缺少从" +
                                        Quoted(missing) + "起的各行"});
    }

    void ReadFixedPart() {
        // The next expected item. It stays below kFixedItems while the loop runs, since completing
        // the table returns at once, so kItems[item] is valid in the stray branch and in CutOff.
        std::size_t item = 0;
        int blankRun = 0;
        int lastLine = 1;
        for (; at_ < lines_.size(); ++at_) {
            const std::string_view line = lines_[at_];
            if (TrimEnd(line).empty()) {
                ++blankRun;
                continue;
            }
            // Tested before the table, so a boundary ends the block even if the line would also
            // match an item.
            if (IsBoundary(line)) break;
            // The search goes forward only. That tells the two "统率：" lines apart: after the innate
            // "魅力：" is read, the innate one lies behind and the acquired one is found. It also
            // makes a repeated line such as a second "年龄：" a stray.
            std::size_t found = item;
            while (found < kFixedItems && !Matches(kItems[found], line)) ++found;
            if (found == kFixedItems) {
                if (Stray(at_, kItems[item].line, kItems[item].stage)) break;
                continue;
            }
            Placed(at_);
            // Everything skipped over is reported as missing: if "名：" is expected and "音：" comes,
            // "名：" and "字：" each get a finding, placed at the text line of "音：".
            for (std::size_t missing = item; missing < found; ++missing) {
                Find(kItems[missing].line, at_, kItems[missing].stage,
                     "第" + std::to_string(kItems[missing].line) + "行：缺少" +
                         Quoted(kItems[missing].prefix) + "一行");
            }
            // The program writes one blank line before this heading, so the number found here
            // shows how the forum multiplied them: two means each blank line was doubled. At least
            // 1, because ReadStory and AddStoryBlanks divide by it.
            if (kItems[found].prefix == "先天五维") blankFactor_ = std::max(1, blankRun);
            blankRun = 0;
            Take(kItems[found], at_);
            lastLine = kItems[found].line;
            item = found + 1;
            if (item == kFixedItems) {
                ++at_;
                stage_ = Stage::Skills;
                return;
            }
        }
        // Reached when the text ran out, a boundary came or three strays piled up.
        CutOff(lastLine, kItems[item].stage, kItems[item].prefix);
    }

    // Stores one line's value in the report. On failure it files a finding and returns before the
    // last statement, so the field stays unread, which makes the report incomplete and leaves the
    // line out of the rebuilt text.
    void Take(const Item& item, std::size_t index) {
        const std::string_view line = lines_[index];
        // Headings carry field -1, which must not reach the array index at the end.
        if (item.kind == Kind::Heading) return;
        // Names are stored from `raw` with their trailing blanks; the other kinds use the trimmed
        // `value`.
        const std::string_view raw = line.substr(item.prefix.size());
        const std::string_view value = TrimEnd(raw);
        const SourceLine source{item.line, TextLine(index)};
        auto fail = [&](const std::string& why) {
            Find(item.line, index, item.stage,
                 "第" + std::to_string(item.line) + "行 " + std::string(item.prefix) +
                     std::string(value) + "：" + why);
        };
        OfficerRecord& r = report_.record;
        const auto field = static_cast<F>(item.field);
        switch (item.kind) {
            case Kind::Name: {
                // Indexed by distance from F::Xing, so the order must follow the enum: Xing, Ming,
                // Zi, Yin.
                std::string* names[] = {&report_.names.xing, &report_.names.ming, &report_.names.zi,
                                        &report_.names.yin};
                *names[item.field - static_cast<int>(F::Xing)] = std::string(raw);
                break;
            }
            case Kind::Choice: {
                int index_ = 0;
                // Both sides are trimmed at the end, so a choice whose trailing blank the forum
                // removed is still found.
                while (index_ < item.choiceCount && TrimEnd(item.choices[index_]) != value) {
                    ++index_;
                }
                if (index_ == item.choiceCount) {
                    fail("不是程序的选项（" + Joined(item.choices, item.choiceCount) + "）");
                    return;
                }
                SetChoice(r, field, index_);
                break;
            }
            case Kind::Number:
            case Kind::Byte: {
                const std::optional<std::int32_t> number = ParseWholeNumber(value);
                if (!number) {
                    fail("不是整数");
                    return;
                }
                // Checked before SetNumber narrows to eight bits, where 300 would quietly become
                // 44.
                if (item.kind == Kind::Byte && (*number < 0 || *number > 255)) {
                    fail("程序把这一项写成0到255之间的数，写不出" + Num(*number));
                    return;
                }
                SetNumber(r, field, *number);
                break;
            }
            case Kind::Bonus:
                if (!ReadBonus(r, value)) {
                    fail("读不出，程序写的是“附加后天能力+数 特技点+数 上限数”");
                    return;
                }
                break;
            case Kind::Heading:
                break;
        }
        report_.fields[static_cast<std::size_t>(item.field)] = source;
    }

    // The index is the position in the item's choice list, and FieldText uses it to look the text
    // up again. Degree, the one Choice field without a case of its own, lands in the default.
    void SetChoice(OfficerRecord& r, F field, int index) {
        const auto u8 = static_cast<std::uint8_t>(index);
        switch (field) {
            case F::Gender:
                r.Gender = u8;
                break;
            case F::Type:
                r.Type = u8;
                break;
            case F::Belief:
                r.Belief = u8;
                break;
            case F::Character:
                r.Character = u8;
                break;
            case F::Care:
                r.Care = u8;
                break;
            case F::Drink:
                r.Drink = u8;
                break;
            case F::Desire:
                r.Desire = u8;
                break;
            default:
                r.Degree = index;
                break;
        }
    }

    // Ability fields are found by their distance from the first of their group, so InnateZL goes
    // to XT_Val[2]; this needs both groups to stay contiguous in the enum. AcquiredSum takes the
    // last branch, so a new number field needs a branch before it.
    void SetNumber(OfficerRecord& r, F field, std::int32_t number) {
        const int f = static_cast<int>(field);
        const auto u8 = static_cast<std::uint8_t>(number);
        if (f >= static_cast<int>(F::InnateTS) && f <= static_cast<int>(F::InnateML)) {
            r.XT_Val[static_cast<std::size_t>(f - static_cast<int>(F::InnateTS))] = u8;
        } else if (f >= static_cast<int>(F::AcquiredTS) && f <= static_cast<int>(F::AcquiredML)) {
            r.HT_Val[static_cast<std::size_t>(f - static_cast<int>(F::AcquiredTS))] = u8;
        } else if (field == F::Face) {
            r.Face = number;
        } else if (field == F::Age) {
            r.Age = u8;
        } else if (field == F::Post) {
            r.Post = number;
        } else if (field == F::Kernel) {
            r.Kernel = number;
        } else {
            report_.printedSum = number;
        }
    }

    // "附加后天能力+" HT_Points " 特技点+" SP_Total " 上限" HT_Cap, nothing else.
    static bool ReadBonus(OfficerRecord& r, std::string_view value) {
        const std::size_t skill = value.find(" 特技点+");
        if (skill == std::string_view::npos) return false;
        const std::string_view rest = value.substr(skill + std::string_view(" 特技点+").size());
        const std::size_t cap = rest.find(" 上限");
        if (cap == std::string_view::npos) return false;
        const auto points = ParseWholeNumber(value.substr(0, skill));
        const auto skillPoints = ParseWholeNumber(rest.substr(0, cap));
        const auto capValue = ParseWholeNumber(rest.substr(cap + std::string_view(" 上限").size()));
        if (!points || !skillPoints || !capValue) return false;
        r.HT_Points = *points;
        // The line gives totals and nothing about what remains, so the remaining points start out
        // equal to them.
        r.HT_Left = *points;
        r.SP_Total = *skillPoints;
        r.SP_Left = *skillPoints;
        r.HT_Cap = *capValue;
        return true;
    }

    // The report line the next skill would take: 38 with none read, 43 after five.
    int SkillLine() const { return kFirstSkillLine + static_cast<int>(report_.skills.size()); }

    void ReadSkills() {
        for (; at_ < lines_.size(); ++at_) {
            const std::string_view line = TrimEnd(lines_[at_]);
            // Blank lines among the skills are passed over and do not shift the report line
            // numbers.
            if (line.empty()) continue;
            if (IsBoundary(line)) break;
            if (Trim(line) == kStoryHeading) {
                Placed(at_);
                report_.storyHeading = {SkillLine() + 1, TextLine(at_)};
                ++at_;
                stage_ = Stage::Story;
                return;
            }
            const std::optional<SkillCode> code = SkillOfReportLine(line);
            if (!code) {
                if (Stray(at_, SkillLine(), 2)) break;
                continue;
            }
            Placed(at_);
            // A repeated skill gets a finding but is still added to `skills`, so the line numbers
            // after it keep matching the report.
            if (report_.ticked.Has(*code)) {
                Find(SkillLine(), at_, 2,
                     "第" + std::to_string(SkillLine()) + "行 " + Quoted(line) +
                         "：这一技能已在上面列出");
            }
            report_.ticked.Set(*code, true);
            report_.skills.push_back({*code, {SkillLine(), TextLine(at_)}});
        }
        CutOff(SkillLine() - 1, 3, kStoryHeading);
    }

    // The biography runs to the next boundary. A post header claims the poster's name on the
    // line right above it; a doubled blank line counts once. Blank lines after a biography that
    // already fills the box, or before text that would overfill it, end it: what follows is the
    // rest of the post. An overlong biography without a blank line stays whole, to be judged.
    void ReadStory() {
        std::size_t end = at_;
        while (end < lines_.size() && !IsBoundary(lines_[end])) ++end;
        const bool endOfText = end == lines_.size();
        // Takes the poster's name off the end. With a blank line or no line at all above the post
        // header, there is no name to remove.
        if (!endOfText && IsPostHeader(lines_[end]) && end > at_ &&
            !TrimEnd(lines_[end - 1]).empty()) {
            --end;
        }
        int blanks = 0;
        std::size_t bytes = 0;
        const int first = report_.storyHeading.line + 1;
        bool ended = false;
        for (std::size_t i = at_; i < end && !ended; ++i) {
            const std::string_view line = lines_[i];
            if (TrimEnd(line).empty()) {
                ++blanks;
                continue;
            }
            const std::size_t lineBytes = CountCp936(line).bytes;
            // Undoes the forum's multiplying by whole division: with blankFactor_ 2, four blank
            // lines count as two and three as one.
            const auto kept = static_cast<std::size_t>(blanks / blankFactor_);
            // Each kept blank line costs two bytes. With 100 bytes so far, one kept blank and a
            // line of 50 bytes, 100 + 2 + 50 = 152 passes 145 and the story ends before that line;
            // a line of 40 gives 142 and is taken. Without a blank line before it, a line is taken
            // whatever its length.
            if (blanks > 0 && bytes + 2 * kept + lineBytes > kStoryByteLimit) {
                ended = true;
                break;
            }
            // Blanks are added only once a line after them is accepted, so those before a
            // signature or other trailing text are left out.
            AddStoryBlanks(blanks, i, first);
            bytes += 2 * kept + lineBytes;
            blanks = 0;
            report_.storyLines.emplace_back(line);
            report_.storySources.push_back(
                {first + static_cast<int>(report_.storySources.size()), TextLine(i)});
        }
        // Blank lines after the last line belong to the report only where the text ends with it.
        if (endOfText && !ended) AddStoryBlanks(blanks, end, first);
        if (!report_.storySources.empty()) {
            report_.lastTextLine = report_.storySources.back().textLine;
        }
        // Goes to the boundary even if the story ended earlier. No report can be missed between
        // the two, because a start heading is itself a boundary.
        at_ = end;
        stage_ = Stage::Done;
    }

    // Adds an empty line and its source together, keeping storyLines and storySources the same
    // length. `index` is the line after the blanks, not the blanks themselves.
    void AddStoryBlanks(int blanks, std::size_t index, int first) {
        for (int k = 0; k < blanks / blankFactor_; ++k) {
            report_.storyLines.emplace_back();
            report_.storySources.push_back(
                {first + static_cast<int>(report_.storySources.size()), TextLine(index)});
        }
    }

    // The report again as the program lays it out, from what was read.
    void BuildLines() {
        std::vector<std::string>& out = report_.lines;
        out.emplace_back(kStartHeading);
        for (std::size_t k = 0; k < kFixedItems; ++k) {
            const Item& item = kItems[k];
            if (item.kind == Kind::Heading) {
                out.emplace_back(item.prefix);
            } else if (report_.fields[static_cast<std::size_t>(item.field)].Read()) {
                out.push_back(std::string(item.prefix) + FieldText(item));
            }
            if (std::find(kBlankAfter.begin(), kBlankAfter.end(), item.line) != kBlankAfter.end()) {
                out.emplace_back();
            }
        }
        std::transform(
            report_.skills.begin(), report_.skills.end(), std::back_inserter(out),
            [](const ReadSkill& skill) { return std::string(ReportLineOfSkill(skill.code)); });
        // Without this heading the report broke off earlier, so the rebuilt text ends with the
        // skills read so far.
        if (!report_.storyHeading.Read()) return;
        out.emplace_back();
        out.emplace_back(kStoryHeading);
        out.insert(out.end(), report_.storyLines.begin(), report_.storyLines.end());
    }

    // The reverse of Take: the text after the prefix, built from the record. Call it only for
    // fields that were read; it has no case for headings.
    std::string FieldText(const Item& item) const {
        const OfficerRecord& r = report_.record;
        const auto field = static_cast<F>(item.field);
        const int f = item.field;
        if (item.kind == Kind::Choice) {
            int index = 0;
            switch (field) {
                case F::Gender:
                    index = r.Gender;
                    break;
                case F::Type:
                    index = r.Type;
                    break;
                case F::Belief:
                    index = r.Belief;
                    break;
                case F::Character:
                    index = r.Character;
                    break;
                case F::Care:
                    index = r.Care;
                    break;
                case F::Drink:
                    index = r.Drink;
                    break;
                case F::Desire:
                    index = r.Desire;
                    break;
                default:
                    index = r.Degree;
                    break;
            }
            // Comes from the choice list and not from the pasted line, so a blank that belongs to
            // the choice is restored. The index is in range because Take found it in this same
            // list.
            return std::string(item.choices[index]);
        }
        switch (field) {
            case F::Xing:
                return report_.names.xing;
            case F::Ming:
                return report_.names.ming;
            case F::Zi:
                return report_.names.zi;
            case F::Yin:
                return report_.names.yin;
            case F::Face:
                return Num(r.Face);
            case F::Age:
                return Num(r.Age);
            case F::Post:
                return Num(r.Post);
            case F::Kernel:
                return Num(r.Kernel);
            case F::Bonus:
                return Num(r.HT_Points) + " 特技点+" + Num(r.SP_Total) + " 上限" + Num(r.HT_Cap);
            case F::AcquiredSum:
                return Num(report_.printedSum);
            default:
                break;
        }
        if (f >= static_cast<int>(F::InnateTS) && f <= static_cast<int>(F::InnateML)) {
            return Num(r.XT_Val[static_cast<std::size_t>(f - static_cast<int>(F::InnateTS))]);
        }
        // What remains after the cases and the innate range is the acquired group.
        return Num(r.HT_Val[static_cast<std::size_t>(f - static_cast<int>(F::AcquiredTS))]);
    }

    const std::vector<std::string_view>& lines_;
    std::size_t at_;
    ReadReport report_;
    Stage stage_ = Stage::Fixed;
    // Findings for lines that fit nowhere, waiting for Placed to confirm them or CutOff to drop
    // them.
    std::vector<Finding> strays_;
    // Meaningful only while strays_ is not empty.
    std::size_t firstStray_ = 0;
    int blankFactor_ = 1;
};

// A report right after a quote header is somebody's quoted post, not a sign-up.
bool IsQuoted(const std::vector<std::string_view>& lines, std::size_t start) {
    for (std::size_t i = start; i > 0; --i) {
        const std::string_view line = lines[i - 1];
        if (!TrimEnd(line).empty()) return IsQuoteHeader(line);
    }
    return false;
}

}  // namespace

std::vector<ReadReport> ReadReports(std::string_view text) {
    // Must live through the whole loop, since each Reader works on views into it.
    const Text split = Split(text);
    std::vector<ReadReport> reports;
    std::size_t i = 0;
    while (i < split.lines.size()) {
        if (!IsReportStart(split.lines[i])) {
            ++i;
            continue;
        }
        Reader reader(split.lines, i);
        ReadReport report = reader.Read();
        // A quoted report is still read in full before being left out, so that its lines are
        // passed over.
        if (!IsQuoted(split.lines, i)) reports.push_back(std::move(report));
        // At least one line forward each time, so the loop ends. A report cut short by another
        // start heading stops on that heading, which is then read as a report of its own.
        i = std::max(reader.next(), i + 1);
    }
    return reports;
}

// The last line gets its CR LF too; no lines give an empty text.
std::string ReportText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace dbb
