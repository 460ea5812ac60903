// The system's services as the Qt face gives them: code page 936 through Qt's converter, the
// program's resources, and the real message boxes.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "fixture.h"
#include "platform/cp936.h"
#include "platform/face.h"
#include "tests/support/cp936_characters.h"
#include "tests/support/cp936_comparison.h"

using dbb::platform::BoxKind;

// QTest runs a slot whose name ends in _data first, then the slot of the same name once for each
// row, so the two names must keep matching and QFETCH must ask for the column names and types
// declared there.
class QtServicesTest : public QtFaceFixture {
    Q_OBJECT

  private slots:
    void aCharacterTakesTheBytesOfCodePage936OrHasNone_data() {
        QTest::addColumn<uint>("character");
        QTest::addColumn<int>("bytes");
        for (const dbb::test_support::Cp936Character& each : dbb::test_support::kCp936Characters) {
            QTest::newRow(each.name)
                << uint{each.character} << dbb::test_support::ExpectedBytes(each);
        }
    }
    void aCharacterTakesTheBytesOfCodePage936OrHasNone() {
        QFETCH(uint, character);
        QFETCH(int, bytes);
        QCOMPARE(dbb::platform::Cp936Bytes(character), bytes);
        // A character without a code leaves the converter able to count the next one.
        QCOMPARE(dbb::platform::Cp936Bytes(U'亮'), 2);
        QCOMPARE(dbb::platform::Cp936Bytes(U'a'), 1);
    }

    void qtsConverterAgreesWithTheProgramsTable() {
        const auto differences = dbb::test_support::Cp936FaceAgainstTable();
        // An empty list means both sides agree; otherwise the list itself becomes the failure
        // message.
        QVERIFY2(differences.empty(), dbb::test_support::Described(differences).c_str());
    }

    void theCodeTablesAreTheProgramsOwnResource() {
        const auto tables = dbb::platform::ReadResource("FILE1", "SRC1");
        // A failed QVERIFY leaves the slot at once, so the dereference further down is reached
        // only with a value.
        QVERIFY(tables.has_value());
        QFile file(QStringLiteral(DBB_CODE_TABLES_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray expected = file.readAll();
        // The file's chars become unsigned bytes here, so a byte such as 0xB0 compares as 176 even
        // where char is signed.
        QCOMPARE(*tables, std::vector<std::uint8_t>(expected.begin(), expected.end()));
        // Both names have to match: altering just the second, or just the first, finds nothing.
        QVERIFY(!dbb::platform::ReadResource("FILE1", "SRC2").has_value());
        QVERIFY(!dbb::platform::ReadResource("FILE2", "SRC1").has_value());
    }

    void aBoxShowsItsTextAsPlainTextUnderTheProgramsName_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::newRow("message") << int(BoxKind::Message) << int(QMessageBox::NoIcon);
        QTest::newRow("error") << int(BoxKind::Error) << int(QMessageBox::Critical);
    }
    void aBoxShowsItsTextAsPlainTextUnderTheProgramsName() {
        QFETCH(int, kind);
        QFETCH(int, icon);
        // The text holds real tags on purpose. A label's text() returns the same string whether or
        // not it renders markup, so the format is checked besides the text.
        const QString text = QStringLiteral(
            "'<a href=\"https://example.com\"><b>5</b></a>' is "
            "not a valid integer value.");
        ExpectModal(QString());
        QString shown;
        QString caption;
        // NoIcon is 0, so -1 keeps a box that was never seen from looking like one without an
        // icon.
        int shownIcon = -1;
        bool plain = false;
        // Queued before the box opens, because the call that opens it returns only after the box
        // has closed; the lambda runs in the box's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            plain = label != nullptr && label->textFormat() == Qt::PlainText;
            shown = label != nullptr ? label->text() : QString();
            caption = box->windowTitle();
            shownIcon = box->icon();
            // Ends the box's loop, without which the test would wait for a person to answer.
            box->accept();
        });
        dbb::platform::ShowNativeBox(static_cast<BoxKind>(kind), text.toStdString());
        QVERIFY(plain);
        QCOMPARE(shown, text);
        QCOMPARE(caption, QStringLiteral("qt_face_tests"));
        QCOMPARE(shownIcon, icon);
    }
};

int RunServicesTests(int argc, char** argv) {
    QtServicesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "services_test.moc"
