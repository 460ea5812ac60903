// The check window on the headless face: opened from the wizard's command, a pasted thread
// checked sign-up by sign-up, the chosen one's findings, the wizard carried on from it, and
// pastes that are no thread at all.
#include "wizard/check_window.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/utf.h"
#include "rules/report_reader.h"
#include "tests/support/report_sign_ups.h"
#include "wizard_fixture.h"

namespace dbb {
namespace {

class CheckWindowTest : public WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        ASSERT_TRUE(Hands().ChooseCommand("Cmd_Check"));
        ASSERT_NE(Form().CheckWindow(), nullptr);
        check_ = std::make_unique<headless::Hands>(Form().CheckWindow()->Window());
    }

    headless::Hands& Check() { return *check_; }
    // All the box holds, beyond the head it shows.
    std::string Pasted() { return Form().CheckWindow()->Window().Text("Memo_Paste"); }

    void PasteAndCheck(const std::string& text) {
        ASSERT_TRUE(Check().Paste("Memo_Paste", platform::Utf16(text)));
        ASSERT_TRUE(Check().Click("Btn_Check"));
    }

    static std::vector<std::string> Report(std::size_t signUp) {
        return sign_ups::Play(sign_ups::Table()[signUp]).lines;
    }

    static std::string Post(const std::vector<std::string>& lines) { return ReportText(lines); }

    // 张飞's report with 武力 beyond what the budget pays.
    static std::vector<std::string> Overspent() {
        std::vector<std::string> lines = Report(2);
        std::replace(lines.begin(), lines.end(), std::string("武力：95"), std::string("武力：100"));
        return lines;
    }

  private:
    std::unique_ptr<headless::Hands> check_;
};

TEST_F(CheckWindowTest, TheWizardOffersItAsACommandThatSaysWhatItDoes) {
    const std::vector<platform::WindowCommand>& commands = MainFormLayout().commands;
    ASSERT_EQ(commands.size(), 1U);
    EXPECT_NE(commands[0].hint.find("核对"), std::string::npos);
    EXPECT_TRUE(Check().Visible("Memo_Paste"));
    EXPECT_EQ(Check().Focused(), "Memo_Paste");
    EXPECT_FALSE(Check().Enabled("Btn_Continue"));
    EXPECT_TRUE(Form().Window().UnboundHandlers().empty());
    EXPECT_TRUE(Form().CheckWindow()->Window().UnboundHandlers().empty());
    // Chosen again, the command brings back the same window with its text.
    ASSERT_TRUE(Check().Paste("Memo_Paste", u"基本情况"));
    ASSERT_TRUE(Hands().ChooseCommand("Cmd_Check"));
    EXPECT_EQ(Check().Text("Memo_Paste"), "基本情况");
}

TEST_F(CheckWindowTest, AThreadGivesOneLinePerSignUpAndTheChosenOnesFindings) {
    const std::string thread = "楼主 发表于 2004-8-2\r\n报名帖，请按格式回复\r\n\r\n" +
                               Post(Report(1)) + "\r\n本帖最后由 张飞 于 2004-8-3 编辑\r\n" +
                               Post(Overspent()) + "\r\n签名：燕人张翼德\r\n" + Post(Report(0));
    PasteAndCheck(thread);
    const std::vector<std::string> lines = Check().Lines("List_SignUps");
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], "第1份 诸葛亮 合规");
    EXPECT_TRUE(lines[1].starts_with("第2份 张飞 ")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with("处问题")) << lines[1];
    EXPECT_EQ(lines[2], "第3份 （未填姓名） 合规");
    EXPECT_EQ(Check().Text("Label_Verdict"), "找到3份报名表：2份合规，1份不合规。");
    // The first is chosen at once.
    EXPECT_EQ(Check().Index("List_SignUps"), 0);
    EXPECT_NE(Check().Text("Memo_Findings").find("合规"), std::string::npos);
    EXPECT_TRUE(Check().Enabled("Btn_Continue"));

    ASSERT_TRUE(Check().ChooseItem("List_SignUps", 1));
    const std::string findings = Check().Text("Memo_Findings");
    EXPECT_NE(findings.find("武力100"), std::string::npos) << findings;
    EXPECT_NE(findings.find("附加后天能力只有"), std::string::npos) << findings;

    // Checked again, nothing of the first check stays.
    ASSERT_TRUE(Check().Select("Memo_Paste", 0, std::u16string::npos));
    ASSERT_TRUE(Check().Backspace("Memo_Paste"));
    PasteAndCheck(Post(Report(3)));
    EXPECT_EQ(Check().Lines("List_SignUps"), std::vector<std::string>{"第1份 庞统 合规"});
}

TEST_F(CheckWindowTest, ContinuingHandsTheChosenSignUpToTheWizard) {
    PasteAndCheck(Post(Overspent()) + Post(Report(1)));
    ASSERT_TRUE(Check().ChooseItem("List_SignUps", 1));
    ASSERT_TRUE(Check().Click("Btn_Continue"));
    EXPECT_EQ(Form().CheckWindow(), nullptr);  // closed: the wizard takes over
    EXPECT_EQ(Page(), 4);
    EXPECT_EQ(ReportLines(), Report(1));

    ASSERT_TRUE(Hands().ChooseCommand("Cmd_Check"));
    headless::Hands again(Form().CheckWindow()->Window());
    ASSERT_TRUE(again.Paste("Memo_Paste", platform::Utf16(Post(Overspent()))));
    ASSERT_TRUE(again.Click("Btn_Check"));
    ASSERT_TRUE(again.Click("Btn_Continue"));
    EXPECT_EQ(Page(), 1);
    const std::vector<std::string> shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_NE(shown[0].find("武力100"), std::string::npos) << shown[0];
}

TEST_F(CheckWindowTest, APasteThatIsNoReportGetsAClearVerdict) {
    // Bytes of every kind, as a binary file pasted as text would bring them.
    std::mt19937 random(26);
    std::u16string junk(200000, u'\0');
    std::generate(junk.begin(), junk.end(),
                  [&random] { return static_cast<char16_t>(random() & 0xFFFF); });
    ASSERT_TRUE(Check().Paste("Memo_Paste", junk));
    Check().TakeNotices();
    ASSERT_TRUE(Check().Click("Btn_Check"));
    EXPECT_TRUE(Check().Lines("List_SignUps").empty());
    EXPECT_EQ(Check().Text("Label_Verdict"), "没有找到报名表：报名表以“基本情况”一行开始。");
    EXPECT_FALSE(Check().Enabled("Btn_Continue"));
    EXPECT_EQ(Check().Text("Memo_Findings"), "");
    // Characters outside the forum's character set are kept: the paste is read, not written.
    ASSERT_TRUE(Check().Select("Memo_Paste", 0, std::u16string::npos));
    ASSERT_TRUE(Check().Backspace("Memo_Paste"));
    ASSERT_TRUE(Check().Paste("Memo_Paste", u"姓：张😀"));
    EXPECT_EQ(Check().Text("Memo_Paste"), "姓：张😀");
}

TEST_F(CheckWindowTest, AReportCutOffHalfwayIsFoundWithWhatIsMissing) {
    const std::vector<std::string> whole = Report(2);
    const std::vector<std::string> half(
        whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    PasteAndCheck(Post(half));
    ASSERT_EQ(Check().Lines("List_SignUps").size(), 1U);
    EXPECT_TRUE(Check().Lines("List_SignUps")[0].ends_with("处问题"));
    EXPECT_FALSE(Check().Text("Memo_Findings").empty());
}

TEST_F(CheckWindowTest, AHugePasteIsCutAtTheBoxLimitAndSaysSo) {
    const std::u16string tenMegabytes(std::size_t{10} * 1024 * 1024, u'a');
    ASSERT_TRUE(Check().Paste("Memo_Paste", tenMegabytes));
    EXPECT_EQ(Pasted().size(), static_cast<std::size_t>(kMostPasted));
    const std::vector<std::string> notices = Check().TakeNotices();
    ASSERT_EQ(notices.size(), 1U);
    ASSERT_TRUE(Check().Click("Btn_Check"));
    EXPECT_TRUE(Check().Lines("List_SignUps").empty());
}

TEST_F(CheckWindowTest, TwoThousandSignUpsAreCutAtTheBoxLimitAndAllItHoldsAreChecked) {
    const std::string one = Post(Report(1));
    std::string thread;
    thread.reserve(one.size() * 2000);
    for (int k = 0; k < 2000; ++k) thread += one;
    ASSERT_TRUE(Check().Paste("Memo_Paste", platform::Utf16(thread)));
    // More than the box holds, and more than it shows: the member is told both at once, and
    // all it holds is checked.
    const std::vector<std::string> notices = Check().TakeNotices();
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_NE(notices[0].find("多出的文字没有放入"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("只显示开头"), std::string::npos) << notices[0];
    const std::size_t held = ReadReports(Pasted()).size();
    ASSERT_GT(held, 1000U);
    ASSERT_LT(held, 2000U);
    ASSERT_TRUE(Check().Click("Btn_Check"));
    const std::vector<std::string> lines = Check().Lines("List_SignUps");
    ASSERT_EQ(lines.size(), held);
    // Only the last one, cut off at the limit, can be short of lines.
    for (std::size_t k = 0; k + 1 < held; ++k) EXPECT_TRUE(lines[k].ends_with("合规")) << lines[k];
    EXPECT_TRUE(
        Check().Text("Label_Verdict").starts_with("找到" + std::to_string(held) + "份报名表："))
        << Check().Text("Label_Verdict");
}

TEST_F(CheckWindowTest, AThreadTooLongToShowIsCheckedWholeAndReplacedWhole) {
    const std::string one = Post(Report(1));
    std::string thread;
    for (int k = 0; k < 300; ++k) thread += "第" + std::to_string(k + 1) + "楼\n" + one;
    PasteAndCheck(thread);
    // The box shows the first sign-ups and says that it holds the rest; all are checked.
    const std::string shown = Check().Text("Memo_Paste");
    EXPECT_LE(platform::Utf16(shown).size(), kMostShownPasted);
    EXPECT_TRUE(shown.starts_with("第1楼\n基本情况\n")) << shown.substr(0, 40);
    EXPECT_NE(shown.find("也已收下，核对时一并核对"), std::string::npos);
    EXPECT_EQ(Check().Lines("List_SignUps").size(), 300U);

    EXPECT_EQ(Check().TakeNotices().size(), 1U);  // that it shows the head only
    // A change inside the head is put back; the whole is replaced by selecting all of it.
    ASSERT_TRUE(Check().Type("Memo_Paste", u"x"));
    EXPECT_EQ(Check().TakeNotices().size(), 1U);
    EXPECT_EQ(Check().Text("Memo_Paste"), shown);
    ASSERT_TRUE(Check().Select("Memo_Paste", 0, std::u16string::npos));
    PasteAndCheck(Post(Overspent()));
    EXPECT_EQ(Check().Text("Memo_Paste"), Pasted());
    EXPECT_EQ(Pasted().find("收下"), std::string::npos);
    ASSERT_EQ(Check().Lines("List_SignUps").size(), 1U);
    EXPECT_TRUE(Check().Lines("List_SignUps")[0].ends_with("处问题"));
}

}  // namespace
}  // namespace dbb
