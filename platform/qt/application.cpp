#include "platform/qt/application.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include "platform/qt/icon_pixels.h"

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

// The families a layout's face is drawn with: the face itself where the system has it, else its
// stand-ins. Naming them at once spares Qt's search for a face that is not there, which asks
// fontconfig to sort every installed font, once for each face.
QHash<QString, QStringList>& KnownFamilies() {
    static QHash<QString, QStringList> known;
    return known;
}

QStringList DrawnFamilies(const QString& face) {
    QHash<QString, QStringList>& known = KnownFamilies();
    if (const auto found = known.constFind(face); found != known.cend()) return *found;
    QStringList families =
        QFontDatabase::hasFamily(face) ? QStringList{} : QFont::substitutes(face);
    if (families.isEmpty()) families << face;
    known.insert(face, families);
    return families;
}

}  // namespace

void InstallFontSubstitutions() {
    KnownFamilies().clear();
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
    // Their pixels were decoded when the program was built: decoding the images here, and
    // asking every image plugin what they are, would cost more than building a window.
    QIcon icon;
    for (const IconPixels& each : ProgramIconPixels()) {
        const QImage image(reinterpret_cast<const uchar*>(each.pixels), each.size, each.size,
                           qsizetype{each.size} * 4, QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    QApplication::setWindowIcon(icon);
    InstallFontSubstitutions();
    // Message boxes, tooltips and menus speak Chinese too: they take the windows' own font. The
    // system's default (a generic sans-serif face) would need the system's font configuration
    // to come out as a desktop face, and loading a second face slows the wizard's start.
    QApplication::setFont(QtFont(Font{}));
}

QFont QtFont(const Font& font) {
    QFont qtFont;
    qtFont.setFamilies(DrawnFamilies(QString::fromStdString(font.face)));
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
