// The windows as the Qt face builds them from their layouts: every row's control where the row
// puts it, with its text, font, colour and state; captions that fit their controls in the
// window's real font; the keyboard order the rows give.
#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <map>
#include <memory>

#include "fixture.h"
#include "resources/layouts.h"

using dbb::platform::ControlId;
using dbb::platform::ControlKind;
using dbb::platform::ControlRow;
using dbb::platform::Font;
using dbb::platform::FormLayout;
using dbb::platform::Look;
using dbb::platform::ScrollBars;
using dbb::platform::Window;

namespace {

const FormLayout& LayoutNamed(const QString& name) {
    return name == u"TForm_Help" ? dbb::HelpFormLayout() : dbb::MainFormLayout();
}

const ControlRow* RowNamed(const FormLayout& layout, const std::string& name) {
    const auto row = std::find_if(layout.controls.begin(), layout.controls.end(),
                                  [&name](const ControlRow& each) { return each.name == name; });
    return row == layout.controls.end() ? nullptr : &*row;
}

// The free face a layout's face name is drawn with.
QString DrawnFamily(const std::string& face) {
    return face == "楷体_GB2312" ? QStringLiteral("AR PL UKai CN")
                                 : QStringLiteral("AR PL UMing CN");
}

bool HasFreeFaces() {
    const QStringList families = QFontDatabase::families();
    return families.contains(QStringLiteral("AR PL UMing CN")) &&
           families.contains(QStringLiteral("AR PL UKai CN"));
}

QString TextOf(QWidget* widget) {
    if (const auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (const auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (const auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (const auto* memo = qobject_cast<QPlainTextEdit*>(widget)) return memo->toPlainText();
    if (const auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
    if (const auto* list = qobject_cast<QComboBox*>(widget)) return list->currentText();
    return widget->windowTitle();
}

// Where the caption of a check box or a combo box has room to show.
int CaptionRoom(QWidget* widget) {
    if (auto* box = qobject_cast<QAbstractButton*>(widget); box && box->isCheckable()) {
        QStyleOptionButton option;
        option.initFrom(box);
        return widget->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    }
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        return widget->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
            .width();
    }
    return widget->width();
}

}  // namespace

class QtLayoutTest : public QtFaceFixture {
    Q_OBJECT

    std::unique_ptr<Window> window_;

    // The window of the running case's layout, shown; the case's row and its control.
    const ControlRow& Shown() {
        QFETCH(QString, layout);
        QFETCH(QString, name);
        window_ = std::make_unique<Window>(LayoutNamed(layout));
        window_->Show();
        return *RowNamed(window_->Layout(), name.toStdString());
    }

    static void AddRows(bool (*wanted)(const ControlRow&)) {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("name");
        for (const FormLayout* layout : {&dbb::MainFormLayout(), &dbb::HelpFormLayout()}) {
            for (const ControlRow& row : layout->controls) {
                if (!wanted(row)) continue;
                const QString className = QString::fromStdString(layout->className);
                const QString name = QString::fromStdString(row.name);
                QTest::newRow(qPrintable(className + u'.' + name)) << className << name;
            }
        }
    }

  private slots:
    void cleanup() {
        window_.reset();
        QtFaceFixture::cleanup();
    }

    void eachFormIsAFixedSizeWindowWithItsCaptionCentredOnTheDesktop_data() {
        AddRows([](const ControlRow& row) { return row.kind == ControlKind::Form; });
    }
    void eachFormIsAFixedSizeWindowWithItsCaptionCentredOnTheDesktop() {
        const ControlRow& row = Shown();
        QWidget* form = Top(*window_);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(form->windowTitle().toStdString(), window_->Layout().caption);
        QCOMPARE(form->size(), QSize(row.box.w, row.box.h));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        // Both windows are in the system's button-face colour, as the layouts ask.
        QVERIFY(window_->Layout().buttonFaceBackground);
        QVERIFY(form->autoFillBackground());
        QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
        const QRect desktop = form->screen()->availableGeometry();
        // Within the frame's thickness: one face centres the frame, another the client area.
        const QRect frame = form->frameGeometry();
        const int thickness = frame.width() - form->width() + frame.height() - form->height();
        QVERIFY((frame.center() - desktop.center()).manhattanLength() <= thickness + 2);
    }

    void everyRowsControlStandsWhereItsRowSaysWithItsTextAndState_data() {
        AddRows([](const ControlRow& row) { return row.kind != ControlKind::Form; });
    }
    void everyRowsControlStandsWhereItsRowSaysWithItsTextAndState() {
        const ControlRow& row = Shown();
        QWidget* widget = Find(*window_, row.name);
        QVERIFY(widget != nullptr);
        QCOMPARE(Top(*window_)->findChildren<QWidget*>(widget->objectName()).size(), 1);
        QCOMPARE(widget->isEnabled(), row.enabled);
        // A page control hides the pages it does not show.
        if (row.kind != ControlKind::Page) QCOMPARE(widget->isHidden(), !row.visible);
        QCOMPARE(widget->toolTip().toStdString(), row.toolTip);
        QCOMPARE(widget->accessibleName().toStdString(), row.accessibleName);

        if (row.kind == ControlKind::Page) {
            // A page is its page control's tab, in row order, with the row's caption.
            auto* pages = Find<QTabWidget>(*window_, row.parent);
            int index = 0;
            for (const ControlRow& other : window_->Layout().controls) {
                if (&other == &row) break;
                if (other.kind == ControlKind::Page && other.parent == row.parent) ++index;
            }
            QCOMPARE(pages->widget(index), widget);
            QCOMPARE(pages->tabText(index).toStdString(), row.text);
            return;
        }
        QCOMPARE(widget->parentWidget()->objectName().toStdString(), row.parent);
        if (row.kind == ControlKind::Label && (row.box.w == 0 || row.box.h == 0)) {
            // Sized by its caption: the whole caption shows, and nothing more.
            QCOMPARE(widget->pos(), QPoint(row.box.x, row.box.y));
            QCOMPARE(widget->width(), widget->sizeHint().width());
            QVERIFY(widget->height() >= widget->fontMetrics().height());
        } else {
            QCOMPARE(widget->geometry(), QRect(row.box.x, row.box.y, row.box.w, row.box.h));
        }

        if (row.kind == ControlKind::ComboBox) {
            auto* list = qobject_cast<QComboBox*>(widget);
            QVERIFY(!list->isEditable());
            QCOMPARE(list->currentIndex(), 0);
            std::vector<std::string> items;
            items.reserve(static_cast<std::size_t>(list->count()));
            for (int i = 0; i < list->count(); ++i)
                items.push_back(list->itemText(i).toStdString());
            QCOMPARE(items, row.items);
        } else {
            QCOMPARE(TextOf(widget).toStdString(), row.text);
        }
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            QCOMPARE(edit->isReadOnly(), row.readOnly);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
            QCOMPARE(memo->isReadOnly(), row.readOnly);
            QCOMPARE(memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn,
                     row.scrollBars == ScrollBars::Vertical);
            QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        }
    }

    void everyRowsTextShowsInItsFontAndColour_data() {
        AddRows([](const ControlRow& row) {
            return row.kind == ControlKind::Label || row.kind == ControlKind::CheckBox ||
                   row.kind == ControlKind::Button || row.kind == ControlKind::Edit;
        });
    }
    void everyRowsTextShowsInItsFontAndColour() {
        const ControlRow& row = Shown();
        QWidget* widget = Find(*window_, row.name);
        const Look& look = window_->Resolved().LookOf(window_->Id(row.name));
        const Font& font = look.font;
        const QFontInfo shown(widget->font());
        QCOMPARE(shown.pixelSize(), font.pixelHeight);
        // The free faces have no bold cut: Qt emboldens them, so ask the font, not the face.
        QCOMPARE(widget->font().bold(), font.bold);
        QCOMPARE(widget->font().underline(), font.underline);
        const QColor expected =
            look.colour ? QColor(look.colour->r, look.colour->g, look.colour->b)
                        : Top(*window_)->palette().color(QPalette::Active, QPalette::WindowText);
        QCOMPARE(widget->palette().color(QPalette::Active, QPalette::WindowText), expected);
        if (!HasFreeFaces()) QSKIP("fonts-arphic-uming and fonts-arphic-ukai are not installed");
        QCOMPARE(shown.family(), DrawnFamily(font.face));
    }

    // With the window's real font: a caption wider than its control would be cut off.
    void everyCaptionFitsItsControl_data() {
        AddRows([](const ControlRow& row) {
            return row.kind == ControlKind::Label || row.kind == ControlKind::CheckBox ||
                   row.kind == ControlKind::Button || row.kind == ControlKind::GroupBox ||
                   row.kind == ControlKind::ComboBox;
        });
    }
    void everyCaptionFitsItsControl() {
        const ControlRow& row = Shown();
        QWidget* widget = Find(*window_, row.name);
        const QFontMetrics metrics = widget->fontMetrics();
        // A combo box shows its first item at the start.
        const QString caption =
            QString::fromStdString(row.items.empty() ? row.text : row.items.front());
        const int width = metrics.horizontalAdvance(caption);
        // A group box's caption stands 6 pixels in, with 2 of room either side.
        const int room =
            row.kind == ControlKind::GroupBox ? widget->width() - 10 : CaptionRoom(widget);
        QVERIFY2(
            width <= room,
            qPrintable(QStringLiteral("%1: %2 pixels in %3").arg(caption).arg(width).arg(room)));
    }

    // The guidance texts were broken into lines that fit their boxes: none wraps.
    void everyLineOfAMemoShowsOnOneLine_data() {
        AddRows([](const ControlRow& row) {
            return row.kind == ControlKind::Memo && !row.text.empty();
        });
    }
    void everyLineOfAMemoShowsOnOneLine() {
        const ControlRow& row = Shown();
        // Lines as the row holds them, joined by "\n".
        std::vector<std::string> expected;
        std::size_t start = 0;
        for (std::size_t end = row.text.find('\n'); end != std::string::npos;
             start = end + 1, end = row.text.find('\n', start)) {
            expected.push_back(row.text.substr(start, end - start));
        }
        expected.push_back(row.text.substr(start));
        QCOMPARE(window_->DisplayLines(row.name), expected);
    }

    // Whatever the face's leading, the last line of a guidance text is in view or can be
    // scrolled to.
    void everyMemoShowsItsLastLineOrScrollsToIt_data() { everyLineOfAMemoShowsOnOneLine_data(); }
    void everyMemoShowsItsLastLineOrScrollsToIt() {
        const ControlRow& row = Shown();
        auto* memo = Top(*window_)->findChild<QPlainTextEdit*>(QString::fromStdString(row.name));
        QVERIFY(memo != nullptr);
        // Laid out at its size only once its page is shown.
        if (auto* pages = Top(*window_)->findChild<QTabWidget*>()) {
            pages->setCurrentWidget(memo->parentWidget());
        }
        QVERIFY(QTest::qWaitForWindowExposed(memo));
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        const int bottom = memo->cursorRect(end).bottom();
        const bool scrolls = memo->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        QVERIFY2(bottom < memo->viewport()->height() || scrolls,
                 qPrintable(QStringLiteral("%1: the last line ends at %2 in a box of %3")
                                .arg(QString::fromStdString(row.name))
                                .arg(bottom)
                                .arg(memo->viewport()->height())));
    }

    void theWelcomeDialogsLabelsStayInsideItAndApart() {
        Window help(dbb::HelpFormLayout());
        help.Show();
        QWidget* dialog = Top(help);
        const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 10);
        for (QLabel* label : labels) {
            if (label->isHidden()) continue;
            QVERIFY2(dialog->rect().contains(label->geometry()), qPrintable(label->objectName()));
            for (QLabel* other : labels) {
                if (other != label && !other->isHidden()) {
                    QVERIFY2(!label->geometry().intersects(other->geometry()),
                             qPrintable(label->objectName() + u'/' + other->objectName()));
                }
            }
        }
    }

    // Tab walks the controls in the keyboard order the form resolves, page after page: Qt
    // passes over what is not shown. The tabs are Qt's own tab bar, ahead of them all.
    void theFocusOrderFollowsTheRowsKeyboardOrder() {
        Window window(dbb::MainFormLayout());
        window.Show();
        std::vector<std::string> expected;
        for (ControlId stop : window.Resolved().KeyboardOrder()) {
            const ControlRow& row = window.Resolved().Row(stop);
            if (row.kind != ControlKind::PageControl) expected.push_back(row.name);
        }

        std::vector<std::string> chain;
        QWidget* first = Find(window, expected.front());
        QWidget* widget = first;
        do {
            const std::string name = widget->objectName().toStdString();
            if (std::find(expected.begin(), expected.end(), name) != expected.end()) {
                chain.push_back(name);
            }
            widget = widget->nextInFocusChain();
        } while (widget != first);
        QCOMPARE(chain, expected);
    }
};

int RunLayoutTests(int argc, char** argv) {
    QtLayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "layout_test.moc"
