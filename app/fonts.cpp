#include "app/fonts.h"

#include <QFont>
#include <QStringList>

namespace dbb {

namespace {

// Tried in order; the later ones cover systems with other free CJK fonts. A Kai face that is
// missing is better replaced by a Song face than by the sans-serif fallback.
const QStringList kSongFaces = {
    QStringLiteral("AR PL UMing CN"),      QStringLiteral("AR PL UMing TW"),
    QStringLiteral("AR PL SungtiL GB"),    QStringLiteral("Noto Serif CJK SC"),
    QStringLiteral("Source Han Serif SC"),
};
const QStringList kKaiFaces = {
    QStringLiteral("AR PL UKai CN"),     QStringLiteral("AR PL UKai TW"),
    QStringLiteral("AR PL KaitiM GB"),   QStringLiteral("AR PL UMing CN"),
    QStringLiteral("Noto Serif CJK SC"),
};

}  // namespace

void InstallFontSubstitutions() {
    for (const QString& name : {kSongFamily, QStringLiteral("SimSun"), QStringLiteral("NSimSun")}) {
        QFont::removeSubstitutions(name);
        QFont::insertSubstitutions(name, kSongFaces);
    }
    for (const QString& name : {kKaiFamily, QStringLiteral("KaiTi_GB2312"), QStringLiteral("楷体"),
                                QStringLiteral("KaiTi")}) {
        QFont::removeSubstitutions(name);
        QFont::insertSubstitutions(name, kKaiFaces);
    }
}

}  // namespace dbb
