// The check window on the Qt face: the wizard's background offers it in its context menu and
// by a shortcut, each with a text that says what it does; its list of sign-ups reports the
// member's choice and not the program's.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "fixture.h"
#include "resources/layouts.h"
#include "rules/report.h"
#include "rules/report_reader.h"
#include "wizard/save_editor.h"

namespace {

// The report of the form as it opens, its pages passed with nothing pressed: a clean sign-up.
std::string PlainReport() {
    dbb::OfficerRecord record;
    record.XT_Val.fill(30);
    record.HT_Val.fill(30);
    return dbb::ReportText(dbb::BuildResultReport(record, {}, {}, {}));
}

}  // namespace

class QtCheckWindowTest : public QtFaceFixture {
    Q_OBJECT

    std::unique_ptr<dbb::TForm_Main> wizard_;

    void OpenWizard() {
        wizard_ = std::make_unique<dbb::TForm_Main>();
        QVERIFY(ShowActive(wizard_->Window()));
    }

    // The check window opened from the wizard by its shortcut, shown and active; none if not.
    dbb::TForm_Check* OpenCheckWindow() {
        OpenWizard();
        QTest::keyClick(Top(wizard_->Window()), Qt::Key_K, Qt::ControlModifier);
        dbb::TForm_Check* check = wizard_->CheckWindow();
        return check != nullptr && ShowActive(check->Window()) ? check : nullptr;
    }

    // A right click on a page's background; returns the texts and tooltips the menu offered,
    // after choosing the entry `choose` (none: the menu is closed).
    QStringList RightClick(QWidget* where, const QString& choose) {
        QStringList offered;
        QTimer::singleShot(100, this, [&offered, choose] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                offered << action->text() + u'|' + action->toolTip() + u'|' +
                               action->shortcut().toString();
                if (action->text() == choose) chosen = action;
            }
            menu->close();
            if (chosen != nullptr) chosen->trigger();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(200, 20),
                                where->mapToGlobal(QPoint(200, 20)));
        QApplication::sendEvent(where, &event);
        return offered;
    }

  private slots:
    void cleanup() {
        wizard_.reset();
        QtFaceFixture::cleanup();
    }

    void theBackgroundsMenuOffersTheCheckWindowAndSaysWhatItDoes() {
        OpenWizard();
        QVERIFY(wizard_->CheckWindow() == nullptr);
        const QStringList offered =
            RightClick(Find(wizard_->Window(), "TSheet_Base"), QStringLiteral("核对报名表…"));
        QCOMPARE(offered.size(), 1);
        QVERIFY2(offered[0].startsWith(QStringLiteral("核对报名表…|粘贴一份报名表")),
                 qPrintable(offered[0]));
        QVERIFY(offered[0].endsWith(QStringLiteral("|Ctrl+K")));
        QVERIFY(wizard_->CheckWindow() != nullptr);
        QVERIFY(Top(wizard_->CheckWindow()->Window())->isVisible());
    }

    void aBoxKeepsItsOwnMenu() {
        OpenWizard();
        // The report box offers its own entries; the window's command is not among them.
        wizard_->Window().ShowPage("PageControl", 4);
        const QStringList offered = RightClick(
            Find<QPlainTextEdit>(wizard_->Window(), "Memo_Result")->viewport(), QString());
        QVERIFY(!offered.isEmpty());
        for (const QString& entry : offered) QVERIFY(!entry.startsWith(QStringLiteral("核对")));
        QVERIFY(wizard_->CheckWindow() == nullptr);
    }

    void theShortcutOpensItFromAnyPage() {
        OpenWizard();
        wizard_->Window().ShowPage("PageControl", 2);
        QTest::keyClick(Top(wizard_->Window()), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(wizard_->CheckWindow() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(Top(wizard_->CheckWindow()->Window())));
    }

    void theListReportsTheMembersChoiceOnly() {
        dbb::TForm_Check* check = OpenCheckWindow();
        QVERIFY(check != nullptr);
        auto* paste = Find<QPlainTextEdit>(check->Window(), "Memo_Paste");
        QApplication::clipboard()->setText(QString::fromStdString(PlainReport() + PlainReport()));
        paste->setFocus();
        paste->paste();
        Click(Find(check->Window(), "Btn_Check"));
        auto* list = Find<QListWidget>(check->Window(), "List_SignUps");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QStringLiteral("第2份 （未填姓名） 合规"));
        // The program chose the first line: its findings are shown and nothing else ran.
        QCOMPARE(list->currentRow(), 0);
        check->Window().SetText("Memo_Findings", "");
        const QRect second = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(check->Window().Text("Memo_Findings").find("合规") != std::string::npos);
        // The member's choice carries the wizard on from it.
        Click(Find(check->Window(), "Btn_Continue"));
        QCOMPARE(wizard_->Window().PageIndex("PageControl"), 4);
    }

    void aThreadTooLongToShowIsHeldWholeAndOnlyReplacedWhole() {
        dbb::TForm_Check* check = OpenCheckWindow();
        QVERIFY(check != nullptr);
        auto* paste = Find<QPlainTextEdit>(check->Window(), "Memo_Paste");
        std::string thread;
        for (int k = 0; k < 400; ++k) thread += PlainReport();
        QApplication::clipboard()->setText(QString::fromStdString(thread));
        paste->setFocus();
        paste->paste();
        const QString shown = paste->toPlainText();
        QVERIFY(shown.size() <= static_cast<qsizetype>(dbb::kMostShownPasted));
        QVERIFY2(shown.contains(QStringLiteral("也已收下")), qPrintable(shown.right(80)));
        Click(Find(check->Window(), "Btn_Check"));
        QCOMPARE(Find<QListWidget>(check->Window(), "List_SignUps")->count(), 400);

        // Typing, a deletion and undoing inside the head leave it as it was.
        paste->moveCursor(QTextCursor::End);
        QTest::keyClick(paste, Qt::Key_Backspace);
        QTest::keyClicks(paste, QStringLiteral("x"));
        QTest::keyClick(paste, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(paste->toPlainText(), shown);
        QCOMPARE(dbb::ReadReports(check->Window().Text("Memo_Paste")).size(), std::size_t{400});

        // All of it selected, Delete empties the box and what it held.
        QTest::keyClick(paste, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(paste, Qt::Key_Delete);
        QCOMPARE(paste->toPlainText(), QString());
        QCOMPARE(check->Window().Text("Memo_Paste"), std::string());
    }
};

int RunCheckWindowTests(int argc, char** argv) {
    QtCheckWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "check_window_test.moc"
