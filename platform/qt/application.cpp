#include "platform/qt/application.h"

#include <QApplication>
#include <QIcon>
#include <QString>
#include <QStringList>

namespace dbb::platform::qt {
namespace {

// Tried in order; the later ones cover systems with other free CJK fonts. A Kai face that is
// missing is better replaced by a Song face than by the sans-serif fallback.
const QStringList& SongFaces() {
    static const QStringList faces = {
        QStringLiteral("AR PL UMing CN"),      QStringLiteral("AR PL UMing TW"),
        QStringLiteral("AR PL SungtiL GB"),    QStringLiteral("Noto Serif CJK SC"),
        QStringLiteral("Source Han Serif SC"),
    };
    return faces;
}

const QStringList& KaiFaces() {
    static const QStringList faces = {
        QStringLiteral("AR PL UKai CN"),     QStringLiteral("AR PL UKai TW"),
        QStringLiteral("AR PL KaitiM GB"),   QStringLiteral("AR PL UMing CN"),
        QStringLiteral("Noto Serif CJK SC"),
    };
    return faces;
}

}  // namespace

void InstallFontSubstitutions() {
    for (const QString& name :
         {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun")}) {
        QFont::removeSubstitutions(name);
        QFont::insertSubstitutions(name, SongFaces());
    }
    for (const QString& name : {QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi_GB2312"),
                                QStringLiteral("楷体"), QStringLiteral("KaiTi")}) {
        QFont::removeSubstitutions(name);
        QFont::insertSubstitutions(name, KaiFaces());
    }
}

void SetUpApplication() {
    // Set before the first window, so that the welcome dialog carries the icon as well. The
    // application's name is left alone: message boxes show the executable's name.
    // Title bars and task bars show 16 to 64 pixels; the menu takes the installed large icons.
    // Decoding the 256-pixel image here would cost more than building a window.
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/icons/dianbingbu-%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);
    InstallFontSubstitutions();
}

QFont QtFont(const Font& font) {
    QFont qtFont(QString::fromStdString(font.face));
    qtFont.setPixelSize(font.pixelHeight);
    qtFont.setBold(font.bold);
    qtFont.setUnderline(font.underline);
    // Every text the windows show is GB2312, which the Song and Kai faces cover whole, so the
    // search for fallback faces is skipped; the small sizes draw from the faces' own bitmaps, so
    // hinting only slowed the start down without changing a pixel. Qt picks the face's encoding
    // by the text itself, so the layouts' character sets need nothing here.
    qtFont.setStyleStrategy(QFont::NoFontMerging);
    qtFont.setHintingPreference(QFont::PreferNoHinting);
    return qtFont;
}

}  // namespace dbb::platform::qt
