// What the Qt face sets up before the first window: the font configuration it chooses, the faces
// that message boxes and tooltips draw with, and the program's icon.
#include "platform/qt/application.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <string>

#include "fixture.h"
#include "platform/layout.h"
#include "platform/qt/font_configuration.h"

namespace {

using dbb::platform::qt::LoadServingConfiguration;
using dbb::platform::qt::PrivateFontConfiguration;
using dbb::platform::qt::ServesTheWindows;

// A configuration that looks for fonts in `folder` alone and keeps its cache there.
std::string ConfigurationOver(const QString& folder) {
    const std::string path = folder.toStdString();
    return "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + path + "</dir><cachedir>" + path +
           "</cachedir></fontconfig>\n";
}

bool HasFreeFaces() {
    const QStringList families = QFontDatabase::families();
    return families.contains(QStringLiteral("AR PL UMing CN")) &&
           families.contains(QStringLiteral("AR PL UKai CN"));
}

}  // namespace

class QtApplicationTest : public QtFaceFixture {
    Q_OBJECT

  private slots:
    void aConfigurationServesTheWindowsOnlyWithBothFaces_data() {
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<bool>("serves");
        const QString song = QStringLiteral("AR PL UMing CN");
        const QString kai = QStringLiteral("AR PL UKai CN");
        const QString sans = QStringLiteral("DejaVu Sans");
        QTest::newRow("both") << QStringList{song, kai} << true;
        QTest::newRow("both among others") << QStringList{sans, kai, song} << true;
        QTest::newRow("no Kai face") << QStringList{song, sans} << false;
        QTest::newRow("no Song face") << QStringList{kai} << false;
        QTest::newRow("neither") << QStringList{sans} << false;
        QTest::newRow("no fonts at all") << QStringList{} << false;
        QTest::newRow("the Taiwanese cuts only")
            << QStringList{QStringLiteral("AR PL UMing TW"), QStringLiteral("AR PL UKai TW")}
            << false;
    }
    void aConfigurationServesTheWindowsOnlyWithBothFaces() {
        QFETCH(QStringList, found);
        QFETCH(bool, serves);
        QCOMPARE(ServesTheWindows(found), serves);
    }

    // Fonts elsewhere than the configuration looks: it is not used, and the system's is kept.
    void aConfigurationWithoutTheFacesIsNotUsed() {
        const QTemporaryDir empty;
        QVERIFY(empty.isValid());
        FcConfig* config = LoadServingConfiguration(ConfigurationOver(empty.path()));
        QVERIFY(config == nullptr);
    }

    void aConfigurationThatDoesNotLoadIsNotUsed() {
        QVERIFY(LoadServingConfiguration("<fontconfig><dir>") == nullptr);
    }

    void theProgramsConfigurationFindsTheFaces() {
        if (!HasFreeFaces()) QSKIP("fonts-arphic-uming and fonts-arphic-ukai are not installed");
        FcConfig* config = LoadServingConfiguration(PrivateFontConfiguration());
        QVERIFY(config != nullptr);
        FcConfigDestroy(config);
    }

    // The default font would otherwise be a generic sans-serif face, which only the system's
    // configuration turns into a desktop face.
    void messageBoxesAndTooltipsTakeTheWindowsFace() {
        const QFont expected = dbb::platform::qt::QtFont(dbb::platform::Font{});
        for (const QFont& font :
             {QApplication::font("QMessageBox"), QApplication::font("QLabel"), QToolTip::font()}) {
            QCOMPARE(font.pixelSize(), expected.pixelSize());
            QCOMPARE(font.families(), expected.families());
            if (!HasFreeFaces()) continue;
            QCOMPARE(QFontInfo(font).family(), QStringLiteral("AR PL UMing CN"));
        }
    }

    // The pixels decoded when the program was built are the icon's images, pixel for pixel.
    void theWindowsCarryTheIconInEverySizeATitleBarShows() {
        const QIcon icon = QApplication::windowIcon();
        QCOMPARE(icon.availableSizes(),
                 (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)}));
        for (const QSize& size : icon.availableSizes()) {
            const QImage expected =
                QImage(QStringLiteral(":/icons/dianbingbu-%1.png").arg(size.width()), "PNG")
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY(!expected.isNull());
            QCOMPARE(icon.pixmap(size).toImage().convertToFormat(expected.format()), expected);
        }
    }
};

int RunApplicationTests(int argc, char** argv) {
    QtApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
