// The wizard walked by clicks: the pages, the profile step's messages and error box, the
// ability buttons, the skill boxes and the report.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "jislib/jislib.h"
#include "rules/abilities.h"
#include "rules/profile.h"
#include "rules/report.h"
#include "rules/skill_box_model.h"
#include "wizard/page_control.h"
#include "wizard/text_boxes.h"
#include "wizard_fixture.h"

using dbb::AbilityIndex;
using dbb::kLower1;
using dbb::kLower10;
using dbb::kRaise1;
using dbb::kRaise10;

namespace {

// What a row of four buttons shows, in the order "+", "-", "+10", "-10".
QString Enabled(const std::array<QPushButton*, dbb::kAbilityButtonCount>& buttons) {
    QString flags;
    for (const QPushButton* button : buttons) flags += button->isEnabled() ? u'1' : u'0';
    return flags;
}

// The report's lines, each of which ends with a line break in the box, the last one too.
QStringList ReportLines(const QPlainTextEdit* memo) {
    QString text = memo->toPlainText();
    // A missing final break yields a list whose first entry says so, which makes the later
    // comparison fail with the text in view. Otherwise one break is chopped before the split:
    // "a\nb\n" gives two lines, where splitting it unchopped would add an empty third.
    if (!text.endsWith(u'\n')) return {QStringLiteral("(no line break at the end)"), text};
    text.chop(1);
    return text.split(u'\n');
}

QStringList ToQt(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) list << QString::fromStdString(line);
    return list;
}

}  // namespace

// Each test slot, and each row of a _data slot, runs between the fixture's init() and cleanup() on
// a new form. Many asserted values rest on the default profile, which starts the abilities at 30
// with 0 innate and 150 acquired points left.
class WizardTest : public WizardFixture {
    Q_OBJECT

    QPushButton* Innate(AbilityIndex ability, dbb::AbilityButton kind) {
        // cppcheck-suppress CastIntegerToAddressAtReturn
        return Form().innateButtons[ability][kind];
    }
    QPushButton* Acquired(AbilityIndex ability, dbb::AbilityButton kind) {
        // cppcheck-suppress CastIntegerToAddressAtReturn
        return Form().acquiredButtons[ability][kind];
    }

    // The click is a real mouse event at the middle of the tab. setCurrentIndex() would not do
    // here, because the form lets a change made by code stand.
    void ClickTab(int index) {
        QTabBar* tabs = Form().PageControl->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    // Profile default, acquired 统率 60, 武力 70, 政治 60, then the skill page.
    void OpenSkillPageForTheASeries() {
        PassDefaultProfile();
        // The acquired values start from the innate 30s, so three, four and three clicks of ten
        // give 60, 70 and 60.
        Click(Form().Btn_BaseToCur);
        Click(Acquired(dbb::TS, kRaise10), 3);
        Click(Acquired(dbb::WL, kRaise10), 4);
        Click(Acquired(dbb::ZZ, kRaise10), 3);
        Click(Form().Btn_Next2);
        QCOMPARE(Form().Record().Stage, 2);
        QCOMPARE(Form().Label_Left_SP->text(), QStringLiteral("剩余点数：15"));
    }

  private slots:
    void theCodeTablesAreLoadedBeforeAnyWindowExists() {
        // The window's unit holds the tables' holder as a static object.
        QVERIFY(dbb::Jislib::isLoaded());
        QCOMPARE(dbb::Jislib::sjisTable()[0], std::uint8_t{0x80});
    }

    // Runs one sign-up twice, by clicks on the form and by direct calls into the rules, and
    // compares the reports and the messages. The two halves must stay in step: a click added,
    // dropped or moved above needs the same change in the calls below, or the comparison fails for
    // a reason that has nothing to do with the form.
    void aWholeSignUpWalkedByClicksGivesTheRulesReport() {
        auto& form = Form();
        form.ComboBox_Gender->setCurrentIndex(1);
        Retype(form.Edit_Age, QStringLiteral("33"));
        Retype(form.Edit_Face, QStringLiteral("120"));
        form.ComboBox_Type->setCurrentIndex(3);
        form.ComboBox_Desire->setCurrentIndex(1);
        form.ComboBox_Belief->setCurrentIndex(4);
        form.ComboBox_Character->setCurrentIndex(2);
        form.ComboBox_Drink->setCurrentIndex(2);
        form.ComboBox_Care->setCurrentIndex(1);
        Retype(form.Edit_Post, QStringLiteral("1000"));
        Retype(form.Edit_Kernel, QStringLiteral("30"));
        form.ComboBox_Degree->setCurrentIndex(5);
        Click(form.Btn_Nex1);

        // Ten points leave TS before ZL gets ten, and one leaves ZZ before ML gets one, so no
        // raise runs ahead of the points freed for it.
        Click(Innate(dbb::TS, kLower10));
        Click(Innate(dbb::ZL, kRaise10));
        Click(Innate(dbb::ZZ, kLower1));
        Click(Innate(dbb::ML, kRaise1));
        Click(form.Btn_BaseToCur);
        Click(Acquired(dbb::ZL, kRaise10), 5);
        Click(Acquired(dbb::ZL, kRaise1), 6);
        Click(Acquired(dbb::TS, kRaise10), 5);
        Click(Acquired(dbb::ML, kRaise10), 4);
        Click(Acquired(dbb::ZZ, kRaise10), 3);
        Click(Acquired(dbb::ZZ, kRaise1));
        Click(Acquired(dbb::WL, kRaise10));
        Click(Acquired(dbb::WL, kLower1));
        Click(form.Btn_Next2);

        // Both halves click the boxes in this order. A tick can be refused for want of another
        // skill, so the order decides which ticks hold and which messages appear; sharing the
        // array keeps it the same for the form and the model.
        const dbb::SkillCode ticks[] = {57, 11, 13, 25, 56, 14, 40, 7};
        for (dbb::SkillCode code : ticks) Click(form.SkillBox(code));
        Click(form.Btn_Next3);

        Type(form.Edit_Xing, QStringLiteral("诸葛"));
        Type(form.Edit_Ming, QStringLiteral("亮"));
        Type(form.Edit_Zi, QStringLiteral("孔明"));
        Type(form.Edit_Yin, QStringLiteral("Kongming"));
        Type(form.Memo_Story, QStringLiteral("卧龙先生"));
        // Type() sends its characters with no key code, so a line break needs a Return key of its
        // own. The closing Return must add no empty line: the rules are handed two story lines,
        // and the report has to end with those two.
        QTest::keyClick(form.Memo_Story, Qt::Key_Return);
        Type(form.Memo_Story, QStringLiteral("隐居隆中"));
        QTest::keyClick(form.Memo_Story, Qt::Key_Return);
        Click(form.Btn_Next4);
        QCOMPARE(form.Record().Stage, 4);
        QCOMPARE(form.PageControl->currentIndex(), 4);

        // The same sign-up through the rules alone.
        dbb::OfficerRecord record;
        dbb::SkillBoxModel boxes(record);
        dbb::ProfilePage page{.gender = 1,
                              .age = "33",
                              .face = "120",
                              .type = 3,
                              .desire = 1,
                              .belief = 4,
                              .character = 2,
                              .drink = 2,
                              .care = 1,
                              .post = "1000",
                              .kernel = "30",
                              .degree = 5};
        QVERIFY(dbb::RunProfileStep(record, boxes, page).Accepted());
        dbb::AdjustInnate(record, dbb::TS, -10);
        dbb::AdjustInnate(record, dbb::ZL, +10);
        dbb::AdjustInnate(record, dbb::ZZ, -1);
        dbb::AdjustInnate(record, dbb::ML, +1);
        QVERIFY(!dbb::GrowAcquired(record).refused);
        // One entry per click, 26 in all, in the order of the clicks. Budget and price depend on
        // the values reached so far, so a different order could allow or refuse different steps.
        const std::pair<AbilityIndex, int> steps[] = {
            {dbb::ZL, 10}, {dbb::ZL, 10}, {dbb::ZL, 10}, {dbb::ZL, 10}, {dbb::ZL, 10},
            {dbb::ZL, 1},  {dbb::ZL, 1},  {dbb::ZL, 1},  {dbb::ZL, 1},  {dbb::ZL, 1},
            {dbb::ZL, 1},  {dbb::TS, 10}, {dbb::TS, 10}, {dbb::TS, 10}, {dbb::TS, 10},
            {dbb::TS, 10}, {dbb::ML, 10}, {dbb::ML, 10}, {dbb::ML, 10}, {dbb::ML, 10},
            {dbb::ZZ, 10}, {dbb::ZZ, 10}, {dbb::ZZ, 10}, {dbb::ZZ, 1},  {dbb::WL, 10},
            {dbb::WL, -1},
        };
        for (const auto& [ability, step] : steps) dbb::AdjustAcquired(record, ability, step);
        dbb::FinishAbilityPage(record, boxes);
        for (dbb::SkillCode code : ticks) boxes.Click(code);
        const std::vector<std::string> expected = dbb::BuildResultReport(
            record, {"诸葛", "亮", "孔明", "Kongming"}, {"卧龙先生", "隐居隆中"}, boxes.ticked());

        QCOMPARE(ReportLines(form.Memo_Result), ToQt(expected));
        QCOMPARE(TakeMessages(), ToQt(boxes.messages()));
        // A few lines as the sign-up sheet spells them.
        const QStringList report = ReportLines(form.Memo_Result);
        // These fixed texts catch a mistake in the rules that both halves would share, which the
        // comparison above cannot show.
        QCOMPARE(report.at(1), QStringLiteral("姓：诸葛"));
        QCOMPARE(report.at(26), QStringLiteral("附加后天能力+270 特技点+38 上限95"));
        QCOMPARE(report.mid(report.size() - 3), QStringList({"列传：", "卧龙先生", "隐居隆中"}));
    }

    // At stage 0 a click on tab 4 leaves page 0 showing, and at stage 1 a click on tab 0 leaves
    // page 1. The buttons move the record's stage and the page together, which is why both are
    // checked after Btn_Back2.
    void aTabClickLeavesThePageOfTheStageAndOnlyTheButtonsMove() {
        ClickTab(4);
        QCOMPARE(Form().PageControl->currentIndex(), 0);
        PassDefaultProfile();
        QCOMPARE(Form().PageControl->currentIndex(), 1);
        ClickTab(0);
        QCOMPARE(Form().PageControl->currentIndex(), 1);
        // Arrow keys on the tab bar and Ctrl+Tab on the widget also turn pages in Qt, so holding
        // back the mouse alone would not be enough.
        QTest::keyClick(Form().PageControl->tabBar(), Qt::Key_Right);
        QCOMPARE(Form().PageControl->currentIndex(), 1);
        QTest::keyClick(Form().PageControl, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(Form().PageControl->currentIndex(), 1);
        Click(Form().Btn_Back2);
        QCOMPARE(Form().Record().Stage, 0);
        QCOMPARE(Form().PageControl->currentIndex(), 0);
        // A change made by code is no member's tab click and stays.
        Form().PageControl->setCurrentIndex(3);
        QCOMPARE(Form().PageControl->currentIndex(), 3);
    }

    void aRefusedAgeOrPortraitShowsItsMessageAndFocusesTheBoxAtFault_data() {
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString ageMessage = QStringLiteral("年龄需大于等于1，小于等于99！");
        const QString faceMessage = QStringLiteral("请确保你选择了一个正确的头像编号！");
        QTest::newRow("age 0") << "0"
                               << "0"
                               << "100" << ageMessage << "Edit_Age";
        QTest::newRow("age 100") << "100"
                                 << "0"
                                 << "100" << ageMessage << "Edit_Age";
        QTest::newRow("age 256") << "256"
                                 << "0"
                                 << "100" << ageMessage << "Edit_Age";
        // Both values are out of range, yet one box is expected: age is checked first and its
        // failure ends the step.
        QTest::newRow("age 0 before portrait -1") << "0"
                                                  << "-1"
                                                  << "100" << ageMessage << "Edit_Age";
        QTest::newRow("portrait -1") << "20"
                                     << "-1"
                                     << "100" << faceMessage << "Edit_Face";
        // The refused portrait must win over posts that cannot be read. Were the posts parsed
        // before the portrait's range check, "abc" would raise the error box instead of this
        // message.
        QTest::newRow("portrait -1 before posts abc") << "20"
                                                      << "-1"
                                                      << "abc" << faceMessage << "Edit_Face";
    }
    void aRefusedAgeOrPortraitShowsItsMessageAndFocusesTheBoxAtFault() {
        QFETCH(QString, age);
        QFETCH(QString, face);
        QFETCH(QString, post);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Retype(Form().Edit_Age, age);
        Retype(Form().Edit_Face, face);
        Retype(Form().Edit_Post, post);
        Click(Form().Btn_Nex1);
        const std::vector<ShownBox> boxes = TakeBoxes();
        QCOMPARE(boxes.size(), 1U);
        QCOMPARE(boxes.front(), (ShownBox{dbb::BoxKind::Message, message}));
        // The click would leave focus on the button, as the error box test below checks, so focus
        // on the edit box shows that the refusal moved it there.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(Form().Record().Stage, 0);
        QCOMPARE(Form().PageControl->currentIndex(), 0);
    }

    void aTextThatIsNoWholeNumberShowsTheErrorBoxAndTheWindowGoesOn_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::newRow("letters as posts") << "Edit_Post"
                                          << "abc";
        QTest::newRow("empty age") << "Edit_Age"
                                   << "";
        // One above 2147483647, the largest signed 32-bit value. It must be reported as
        // unreadable, not wrapped to a negative portrait number, which would give the range
        // message.
        QTest::newRow("portrait beyond 32 bits") << "Edit_Face"
                                                 << "2147483648";
        QTest::newRow("essence with a blank") << "Edit_Kernel"
                                              << "1 ";
        // Quoted as typed, never read as markup.
        QTest::newRow("bold markup") << "Edit_Age"
                                     << "<b>5</b>";
        QTest::newRow("a link") << "Edit_Post"
                                << "<a href=\"https://example.com\">1</a>";
        QTest::newRow("an image") << "Edit_Face"
                                  << "<img src=/etc/passwd>";
    }
    void aTextThatIsNoWholeNumberShowsTheErrorBoxAndTheWindowGoesOn() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        // The row's box column is looked up as an object name, so it must match the name set in
        // the form. findChild() returns null for a name it does not find, and the next line uses
        // the pointer.
        auto* edit = Form().findChild<QLineEdit*>(box);
        const QString before = edit->text();
        Retype(edit, text);
        Click(Form().Btn_Nex1);
        const std::vector<ShownBox> boxes = TakeBoxes();
        QCOMPARE(boxes.size(), 1U);
        QCOMPARE(boxes.front(),
                 (ShownBox{dbb::BoxKind::Error,
                           QStringLiteral("'%1' is not a valid integer value.").arg(text)}));
        QCOMPARE(QApplication::focusWidget(), Form().Btn_Nex1);
        QCOMPARE(Form().Record().Stage, 0);
        QCOMPARE(Form().PageControl->currentIndex(), 0);

        // The window still answers: mended, the same button moves on.
        Retype(edit, before);
        Click(Form().Btn_Nex1);
        QCOMPARE(Form().Record().Stage, 1);
        QCOMPARE(Form().PageControl->currentIndex(), 1);
    }

    void theRealBoxesShowTheirTextAsPlainTextNeverAsMarkup() {
        const QString typed = QStringLiteral(
            "'<a href=\"https://example.com\"><b>5</b></a>' is "
            "not a valid integer value.");
        QString shown;
        bool plain = false;
        // ShowModalBox() blocks until its box is closed, so the handler is queued first and runs
        // inside the box's own event loop. It closes the box itself, because one left open would
        // be closed by the watchdog and listed as unexpected. If no message box is found, plain
        // stays false and the test fails.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            plain = label != nullptr && label->textFormat() == Qt::PlainText;
            shown = label != nullptr ? label->text() : QString();
            box->accept();
        });
        // An empty function brings back the real boxes for one call. The recorder returned here
        // goes back in before the checks, since a failed QVERIFY leaves the function at once.
        const dbb::ModalBoxFunction recorder = dbb::ReplaceModalBox({});
        dbb::ShowModalBox(dbb::BoxKind::Error, typed);
        dbb::ReplaceModalBox(recorder);
        QVERIFY(plain);
        QCOMPARE(shown, typed);
    }

    void aPastedPageOfTextIsQuotedShortInTheErrorBoxAndKeptWholeInTheBox() {
        QString page;
        while (page.size() < 100'000) page += QStringLiteral("一二三四五六七八九十1234567890");
        // The loop adds 20 characters at a time and stops at exactly 100000 after 5000 rounds.
        // This last character makes 100001 and marks the true end, so the shortened quote must
        // keep the tail as well as the head.
        page += QStringLiteral("尾");
        Form().Edit_Age->selectAll();
        QGuiApplication::clipboard()->setText(page);
        Form().Edit_Age->paste();
        // A QLineEdit holds 32767 characters unless told otherwise and cuts a longer paste, so
        // this passes only while the form gives the box a higher limit.
        QCOMPARE(Form().Edit_Age->text(), page);
        Click(Form().Btn_Nex1);
        const std::vector<ShownBox> boxes = TakeBoxes();
        QCOMPARE(boxes.size(), 1U);
        const QString& text = boxes.front().text;
        QVERIFY2(text.size() < 100, qPrintable(text));
        QVERIFY(text.startsWith(QStringLiteral("'一二三四")));
        QVERIFY(text.contains(u'…'));
        QVERIFY(text.endsWith(QStringLiteral("90尾' is not a valid integer value.")));
        QCOMPARE(Form().Edit_Age->text(), page);
    }

    // The line breaks, the line separator and the control character must vanish, not turn into
    // blanks, since a blank would make the number unreadable for the profile step.
    void pastedLinesAndControlCharactersStayOutOfTheOneLineBoxes() {
        QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\u2028\u0001\r\n3"));
        Form().Edit_Post->selectAll();
        Form().Edit_Post->paste();
        QCOMPARE(Form().Edit_Post->text(), QStringLiteral("123"));
    }

    // The asserted states fit a highest value of at most five times the lowest: with 30 on top the
    // floor is 6, with 40 it is 8. Two clicks of ten take TS from 30 to 10 and free 20 points; the
    // two single steps later leave it at 8 with 22 free.
    void innateButtonsFollowTheBudgetCapAndRatioAfterEveryClick() {
        PassDefaultProfile();
        Click(Innate(dbb::TS, kLower10), 2);
        QCOMPARE(Form().innateEdits[dbb::TS]->text(), QStringLiteral("10"));
        QCOMPARE(Form().GroupBox_XT->title(), QStringLiteral("先天：剩余点数20"));
        // "+", "-", "+10", "-10": 10 is not above the floor 6 by more than 10.
        QCOMPARE(Enabled(Form().innateButtons[dbb::TS]), QStringLiteral("1110"));
        QCOMPARE(Enabled(Form().innateButtons[dbb::WL]), QStringLiteral("1111"));
        Click(Innate(dbb::TS, kLower1), 2);
        // Lowest 8: the 30s may reach 40 by single steps only.
        QCOMPARE(Enabled(Form().innateButtons[dbb::WL]), QStringLiteral("1101"));
        // Ten single steps reach 40, the very value the +10 button refuses, and leave 12 of the 22
        // points. The raises then stop because of the ratio, 5 times 8, not for want of points.
        Click(Innate(dbb::WL, kRaise1), 10);
        QCOMPARE(Form().innateEdits[dbb::WL]->text(), QStringLiteral("40"));
        QCOMPARE(Enabled(Form().innateButtons[dbb::WL]), QStringLiteral("0101"));
        // Floor 8 now: 8 can go no lower.
        QCOMPARE(Enabled(Form().innateButtons[dbb::TS]), QStringLiteral("1010"));
        Click(Innate(dbb::ZL, kRaise1), 10);
        // ZL has taken ten of the remaining 12 points and these clicks spend the last two. ZZ at
        // 32 is within the ratio, so the empty budget is what disables its raises.
        Click(Innate(dbb::ZZ, kRaise1), 2);
        QCOMPARE(Form().GroupBox_XT->title(), QStringLiteral("先天：剩余点数0"));
        QCOMPARE(Enabled(Form().innateButtons[dbb::ZZ]), QStringLiteral("0101"));
    }

    void acquiredButtonsFollowTheBudgetPricesAndInnateValuesAfterEveryClick() {
        PassDefaultProfile();
        Click(Form().Btn_BaseToCur);
        QCOMPARE(Enabled(Form().acquiredButtons[dbb::TS]), QStringLiteral("1010"));
        // From 30 to 31: one point may now be taken back, but ten would fall below the innate 30.
        // At 41 the -10 button opens too, since 31 would remain.
        Click(Acquired(dbb::TS, kRaise1));
        QCOMPARE(Enabled(Form().acquiredButtons[dbb::TS]), QStringLiteral("1110"));
        Click(Acquired(dbb::TS, kRaise10));
        QCOMPARE(Enabled(Form().acquiredButtons[dbb::TS]), QStringLiteral("1111"));
        // 41 plus 40 plus 4 makes 85, the cap. The 55 points gained so far cost one each: 150 less
        // 55 leaves 95, and the sum rises from 150 to 205.
        Click(Acquired(dbb::TS, kRaise10), 4);
        Click(Acquired(dbb::TS, kRaise1), 4);
        QCOMPARE(Form().acquiredEdits[dbb::TS]->text(), QStringLiteral("85"));
        QCOMPARE(Form().GroupBox_HT->title(),
                 QStringLiteral("后天：上限85--剩余点数95--能力总和205"));
        QCOMPARE(Form().statusLabels[dbb::TS]->text(), QStringLiteral("提升一点消耗10"));
        // 85 to 95 costs 135, more than the 95 left; one point costs 10.
        QCOMPARE(Enabled(Form().acquiredButtons[dbb::TS]), QStringLiteral("1101"));
        // WL goes up by 55 and ZL by 39, at one point each, so 95 falls to 1 and the sum grows
        // from 205 to 299.
        Click(Acquired(dbb::WL, kRaise10), 5);
        Click(Acquired(dbb::WL, kRaise1), 5);
        Click(Acquired(dbb::ZL, kRaise10), 3);
        Click(Acquired(dbb::ZL, kRaise1), 9);
        QCOMPARE(Form().GroupBox_HT->title(),
                 QStringLiteral("后天：上限85--剩余点数1--能力总和299"));
        // Nothing left for a point above the cap, one point below it.
        QCOMPARE(Enabled(Form().acquiredButtons[dbb::TS]), QStringLiteral("0101"));
        QCOMPARE(Enabled(Form().acquiredButtons[dbb::ZL]), QStringLiteral("1101"));
        QCOMPARE(Enabled(Form().acquiredButtons[dbb::ZZ]), QStringLiteral("1000"));
        // Going from 85 to 84 gives back one point, the price below the cap, not the 10 that the
        // next step up from 85 would cost.
        Click(Acquired(dbb::TS, kLower1));
        QCOMPARE(Form().statusLabels[dbb::TS]->text(), QStringLiteral("还未达到上限"));
        QCOMPARE(Form().GroupBox_HT->title(),
                 QStringLiteral("后天：上限85--剩余点数2--能力总和298"));
    }

    void anInnateRaiseAfterGrowingKeepsTheAcquiredValueFromGoingBelowIt() {
        PassDefaultProfile();
        Click(Innate(dbb::TS, kLower10));
        Click(Form().Btn_BaseToCur);
        // TS was grown from an innate 20, so 25 can lose one point but not ten, which would end at
        // 15.
        Click(Acquired(dbb::TS, kRaise1), 5);
        QCOMPARE(Form().acquiredEdits[dbb::TS]->text(), QStringLiteral("25"));
        QCOMPARE(Enabled(Form().acquiredButtons[dbb::TS]), QStringLiteral("1110"));
        Click(Innate(dbb::TS, kRaise10));
        QCOMPARE(Form().innateEdits[dbb::TS]->text(), QStringLiteral("30"));
        // 25 is below the innate 30 now: neither lowering button may take it further down.
        QCOMPARE(Enabled(Form().acquiredButtons[dbb::TS]), QStringLiteral("1010"));
        Click(Acquired(dbb::TS, kLower1));
        QCOMPARE(Form().acquiredEdits[dbb::TS]->text(), QStringLiteral("25"));
    }

    // Both halves of the page are changed first, so a reset that missed either would show. Passing
    // the profile step again starts the abilities afresh at 30 each, which makes the sum of 150,
    // with no innate points left and 150 acquired ones.
    void theProfileStepBringsTheWholeAbilityPageBackToTheRecord() {
        PassDefaultProfile();
        Click(Innate(dbb::TS, kLower10));
        Click(Form().Btn_BaseToCur);
        Click(Acquired(dbb::WL, kRaise10), 6);
        Click(Acquired(dbb::WL, kRaise1), 2);
        Click(Form().Btn_Back2);
        Click(Form().Btn_Nex1);
        QCOMPARE(Form().GroupBox_XT->title(), QStringLiteral("先天：剩余点数0"));
        QCOMPARE(Form().GroupBox_HT->title(),
                 QStringLiteral("后天：上限85--剩余点数150--能力总和150"));
        for (AbilityIndex ability : dbb::kAbilities) {
            QCOMPARE(Form().innateEdits[ability]->text(), QStringLiteral("30"));
            QCOMPARE(Form().acquiredEdits[ability]->text(), QStringLiteral("30"));
            QCOMPARE(Form().statusLabels[ability]->text(), QStringLiteral("还未达到上限"));
            QCOMPARE(Enabled(Form().innateButtons[ability]), QStringLiteral("0101"));
            QCOMPARE(Enabled(Form().acquiredButtons[ability]), QStringLiteral("1010"));
        }
    }

    void aRefusedTickOrUntickShowsOneMessageAndSetsTheBoxBack() {
        OpenSkillPageForTheASeries();
        QCheckBox* nongye = Form().SkillBox(7);  // 农业A1
        QCheckBox* huifu = Form().SkillBox(22);  // 回复A2
        Click(huifu);
        QCOMPARE(TakeMessages(), QStringList{"需要至少一个一级技能"});
        QVERIFY(!huifu->isChecked());
        QCOMPARE(Form().Record().SP_Left, 15);
        QCOMPARE(Form().Label_Left_SP->text(), QStringLiteral("剩余点数：15"));

        Click(nongye);
        Click(huifu);
        // The two skills together cost 3 of the 15 points. The refused untick that follows must
        // give nothing back, so 12 stays.
        QCOMPARE(Form().Label_Left_SP->text(), QStringLiteral("剩余点数：12"));
        Click(nongye);
        QCOMPARE(TakeMessages(), QStringList{"有二级技能存在，需要此技能"});
        QVERIFY(nongye->isChecked());
        QCOMPARE(Form().Record().SP_Left, 12);
        QCOMPARE(Form().Label_Left_SP->text(), QStringLiteral("剩余点数：12"));

        // The thresholds refuse 挑拨 (智力 70, 魅力 60) before anything else is looked at.
        Click(Form().SkillBox(46));
        QCOMPARE(TakeMessages(), QStringList{"此技能需要智力70以上魅力60以上"});
        QVERIFY(!Form().SkillBox(46)->isChecked());
        QCOMPARE(Form().Record().SP_Left, 12);
    }

    void goingBackFromTheSkillPageAndForwardAgainClearsEveryTickSilently() {
        OpenSkillPageForTheASeries();
        Click(Form().SkillBox(7));
        Click(Form().SkillBox(22));
        Click(Form().Btn_Back3);
        QCOMPARE(Form().PageControl->currentIndex(), 1);
        // Going back leaves the ticks standing; the next pass through Btn_Next2 clears them and
        // restores the 15 points. A member who unticks skill 7 while 22 is ticked gets a message,
        // so the clearing must not go through that refusal. No message is taken here, and
        // cleanup() would fail the test on any box.
        QVERIFY(Form().SkillBox(22)->isChecked());
        Click(Form().Btn_Next2);
        for (dbb::SkillCode code : dbb::kSkillCodes) QVERIFY(!Form().SkillBox(code)->isChecked());
        QCOMPARE(Form().Record().SP_Left, 15);
        QCOMPARE(Form().Label_Left_SP->text(), QStringLiteral("剩余点数：15"));
    }

    void theSkillPageLabelsShowTheAcquiredValuesAndTheirExemptionMarks() {
        PassDefaultProfile();
        Click(Form().Btn_BaseToCur);
        Click(Acquired(dbb::WL, kRaise10), 6);
        Click(Acquired(dbb::WL, kRaise1), 2);
        Click(Form().Btn_Next2);
        QCOMPARE(Form().skillAbilityLabels[dbb::TS]->text(), QStringLiteral("统率 30"));
        // 30 plus 62 makes 92, which earns the star; 统率 at 30 goes without.
        QCOMPARE(Form().skillAbilityLabels[dbb::WL]->text(), QStringLiteral("武力 92*"));
        // The label grows with its caption instead of cutting it off.
        QVERIFY(Form().skillAbilityLabels[dbb::WL]->width() >=
                Form().skillAbilityLabels[dbb::WL]->sizeHint().width());
    }

    void theReportIsReplacedOnEveryPassAndCopiedWhole() {
        PassDefaultProfile();
        Click(Form().Btn_Next2);
        Click(Form().Btn_Next3);
        Click(Form().Btn_Next4);
        const QStringList first = ReportLines(Form().Memo_Result);
        // The same count is expected after the second pass: a report added below the old one
        // instead of replacing it would give 78 lines.
        QCOMPARE(first.size(), 39);
        QCOMPARE(first.at(10), QStringLiteral("性格：小心 "));
        Click(Form().Btn_Back5);
        QCOMPARE(Form().Record().Stage, 3);
        QCOMPARE(ReportLines(Form().Memo_Result), first);
        Type(Form().Edit_Zi, QStringLiteral("子龙"));
        Click(Form().Btn_Next4);
        const QStringList second = ReportLines(Form().Memo_Result);
        QCOMPARE(second.size(), 39);
        QCOMPARE(second.at(3), QStringLiteral("字：子龙"));

        Form().Memo_Result->CopyAll();
        QCOMPARE(QGuiApplication::clipboard()->text(), second.join(u'\n') + u'\n');
        // Selecting everything and copying gives the same text.
        QGuiApplication::clipboard()->clear();
        // The clipboard is cleared beforehand, or the text left by CopyAll() would pass the check
        // even if copy() did nothing.
        Form().Memo_Result->selectAll();
        Form().Memo_Result->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), second.join(u'\n') + u'\n');
    }

    void theReportBoxMenuOffersCopyAllBesideTheUsualCommands() {
        QStringList actions;
        // The menu holds up sendEvent() until it closes, so the reader is queued beforehand and
        // runs while the menu is open. It has to close the menu itself: the fixture's watchdog
        // looks for modal windows, and a popup menu is not one.
        QTimer::singleShot(0, this, [&actions] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            for (const QAction* action : menu->actions()) {
                // An action's text may carry its shortcut after a tab; section() keeps the part
                // before it, so "&Copy\tCtrl+C" becomes "&Copy". The ampersand stays.
                if (!action->isSeparator()) actions << action->text().section(u'\t', 0, 0);
            }
            menu->close();
        });
        QWidget* viewport = Form().Memo_Result->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                viewport->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(viewport, &event);
        QVERIFY(actions.contains(QStringLiteral("复制全部")));
        QVERIFY(actions.contains(QStringLiteral("&Copy")));
        QVERIFY(actions.contains(QStringLiteral("Select All")));
    }

    void closeEndsTheWizardWithoutAQuestion() {
        PassDefaultProfile();
        Click(Form().Btn_Next2);
        Click(Form().Btn_Next3);
        Click(Form().Btn_Next4);
        // A recorded box would be left over and another dialog would be caught by the watchdog, so
        // a question of either kind fails the test in cleanup(), even if the form has closed.
        Click(Form().Btn_Close);
        QVERIFY(!Form().isVisible());
    }
};

// A QApplication must exist before the call, since init() builds widgets. The result is 0 when the
// tests pass and otherwise reflects the number of failures.
int RunWizardTests(int argc, char** argv) {
    WizardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "wizard_test.moc"
