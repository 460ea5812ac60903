#include "app/help.h"

#include <QColor>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "app/fonts.h"
#include "dbb_config.h"

namespace dbb {

namespace {

const QColor kRed(255, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kPurple(128, 0, 128);

const QString kForumAddress = QString::fromUtf8(DBB_FORUM_ADDRESS);

// The link shows the address as people type it: no "https://".
QString WithoutScheme(const QString& address) {
    const qsizetype slashes = address.indexOf(QStringLiteral("://"));
    return slashes < 0 ? address : address.mid(slashes + 3);
}

void SetColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void SetLinkLook(QLabel* label, bool hovered) {
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(hovered);
    label->setFont(font);
    SetColour(label, hovered ? kLime : kBlue);
    label->adjustSize();
    // The free Song face puts the underline one pixel below its cell; keep it inside the label
    // so that it shows, in both looks so that the label does not jump.
    const QFontMetrics metrics(font);
    const int underlineBottom = metrics.ascent() + metrics.underlinePos() + 2 * metrics.lineWidth();
    if (label->height() < underlineBottom) label->resize(label->width(), underlineBottom);
}

}  // namespace

TForm_Help::TForm_Help(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    setObjectName(QStringLiteral("Form_Help"));
    setWindowTitle(QStringLiteral("欢迎使用--作者：北辰散人"));
    setFixedSize(433, 224);
    setFont(WindowFont());
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    setAutoFillBackground(true);
    // Hovering over the background resets the link, with or without a button held.
    setMouseTracking(true);

    struct Layout {
        const char* name;
        int left;
        int top;
        QString caption;
        QFont font;
        QColor colour;  // invalid: the window text colour
        LabelRole role;
    };
    const QFont plain = WindowFont();
    const Layout layout[] = {
        {"Label20", 8, 16, QStringLiteral("栖梧文苑文化论坛--三国志X栖梧剧本活动"),
         LayoutFont(kSongFamily, 21, true), kRed, LabelRole::Title},
        {"Label6", 37, 48, QStringLiteral("专用点兵簿 V") + QStringLiteral(DBB_VERSION),
         LayoutFont(kSongFamily, 29, true), kLime, LabelRole::Title},
        {"Label1", 40, 88,
         QStringLiteral("本登陆器仅供协助计算武将能力，欲参加此活动请到报名帖填写资料。"), plain,
         QColor(), LabelRole::Plain},
        {"Label22", 338, 93, QStringLiteral("栖梧文苑"), LayoutFont(kSongFamily, 16, true), kBlue,
         LabelRole::Link},
        {"Label2", 40, 104, QStringLiteral("武将能力经审核后会加入剧本。"), plain, QColor(),
         LabelRole::Plain},
        {"Label3", 40, 120, QStringLiteral("规则上的变动以栖梧文苑论坛--栖梧剧本规则帖为准。"),
         plain, QColor(), LabelRole::Plain},
        {"Label28", 142, 153, QStringLiteral("三国志X栖梧剧本报名帖"),
         LayoutFont(kSongFamily, 12, true), kBlue, LabelRole::Title},
        {"Label13", 112, 176, QStringLiteral("栖梧文苑论坛 ") + WithoutScheme(kForumAddress),
         LayoutFont(kSongFamily, 12, true), kBlue, LabelRole::Link},
        {"Label25", 146, 198, QStringLiteral("北辰散人"), LayoutFont(kKaiFamily, 16, true), kPurple,
         LabelRole::Title},
        {"Label9", 232, 200, QStringLiteral("2004年8月1日"), plain, QColor(), LabelRole::Title},
    };
    for (const Layout& item : layout) {
        auto* label = new QLabel(item.caption, this);
        label->setObjectName(QString::fromLatin1(item.name));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(item.font);
        if (item.colour.isValid()) SetColour(label, item.colour);
        label->move(item.left, item.top);
        label->adjustSize();
        label->setMouseTracking(true);
        label->installEventFilter(this);
        if (item.role == LabelRole::Link) SetLinkLook(label, false);
        roles_.insert(label, item.role);
    }
    Label13_ = findChild<QLabel*>(QStringLiteral("Label13"));
    Label22_ = findChild<QLabel*>(QStringLiteral("Label22"));
    Label22_->hide();
}

void TForm_Help::FormClick() {
    close();
}

void TForm_Help::FormKeyPress() {
    close();
}

void TForm_Help::Image1Click() {
    FormClick();
}

void TForm_Help::Label13Click() {
    openUrl_(QUrl(kForumAddress));
}

void TForm_Help::Label13MouseMove(QLabel* sender) {
    SetLinkLook(sender, true);
}

void TForm_Help::FormMouseMove() {
    SetLinkLook(Label13_, false);
    SetLinkLook(Label22_, false);
}

// A click is a left press and a release over the same control, so pressing on one label and
// letting go over another does nothing.
bool TForm_Help::CompletesClick(QObject* target, const QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    if (event->type() == QEvent::MouseButtonPress) {
        pressed_ = target;
        return false;
    }
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const bool inside = static_cast<QWidget*>(target)->rect().contains(event->position().toPoint());
    const bool click = pressed_ == target && inside;
    pressed_ = nullptr;
    return click;
}

bool TForm_Help::eventFilter(QObject* watched, QEvent* event) {
    const auto role = roles_.constFind(watched);
    if (role == roles_.constEnd()) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (CompletesClick(watched, static_cast<QMouseEvent*>(event))) {
                if (*role == LabelRole::Title) Image1Click();
                if (*role == LabelRole::Link) Label13Click();
            }
            // Consumed even for the plain labels: QLabel would pass it on to the background,
            // whose click closes the dialog.
            return true;
        case QEvent::MouseMove:
            if (*role == LabelRole::Link) Label13MouseMove(static_cast<QLabel*>(watched));
            return true;
        default:
            return QDialog::eventFilter(watched, event);
    }
}

// Every key that types a character closes, Enter and Escape included, so QDialog's own
// Enter and Escape handling is never reached.
void TForm_Help::keyPressEvent(QKeyEvent* event) {
    if (event->text().isEmpty()) {
        event->ignore();
        return;
    }
    FormKeyPress();
}

void TForm_Help::mousePressEvent(QMouseEvent* event) {
    CompletesClick(this, event);
}

void TForm_Help::mouseReleaseEvent(QMouseEvent* event) {
    if (CompletesClick(this, event)) FormClick();
}

void TForm_Help::mouseMoveEvent(QMouseEvent*) {
    FormMouseMove();
}

}  // namespace dbb
