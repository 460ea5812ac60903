// The system's services as Qt offers them: message boxes, the browser, the message loop, the
// program's resources and code page 936.
#include <QApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QMessageBox>
#include <QResource>
#include <QStringEncoder>
#include <QUrl>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp936.h"
#include "platform/face.h"

// Outside any namespace, as Q_INIT_RESOURCE requires. Resources are read during static
// initialisation, possibly before the resource's own registration has run, so the reader
// registers it itself (registering twice is harmless).
static void RegisterCodeTables() {
    Q_INIT_RESOURCE(code_tables);
}

namespace dbb::platform {
namespace {

QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void ShowNativeBox(BoxKind kind, std::string_view text) {
    // The title is never set by the program, so the caption is the executable's name.
    QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QCoreApplication::applicationName(), QString(), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Boxes quote what the member typed: "<b>5</b>" is five letters and a digit, no markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQt(text));
    box.exec();
}

void OpenAddress(std::string_view address) {
    QDesktopServices::openUrl(QUrl(ToQt(address)));
}

void RunMessageLoop() {
    QApplication::exec();
}

std::optional<std::vector<std::uint8_t>> ReadResource(std::string_view type,
                                                      std::string_view name) {
    RegisterCodeTables();
    // The C locale spares building the system locale; the resources have no language variants.
    const QResource resource(QStringLiteral(":/") + ToQt(type) + u'/' + ToQt(name), QLocale::c());
    if (!resource.isValid()) return std::nullopt;
    const QByteArray bytes = resource.uncompressedData();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

int Cp936Bytes(char32_t character) {
    constexpr int kUnencodable = -1;
    if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) return kUnencodable;
    static constexpr const char* kName = "GBK";  // ICU's name for Windows' code page 936
    static std::optional<QStringEncoder> encoder;
    if (!encoder) encoder.emplace(kName);
    if (!encoder->isValid()) {
        // A Qt without ICU has no such converter: ASCII takes one byte, the Basic Multilingual
        // Plane two, and nothing beyond it has a code.
        if (character > 0xFFFF) return kUnencodable;
        return character < 0x80 ? 1 : 2;
    }
    const QString text = QString::fromUcs4(&character, 1);
    const QByteArray bytes = encoder->encode(text);
    // ICU writes nothing, and reports nothing, for U+FEFF, which it takes for a byte-order mark:
    // a character that comes out as no bytes has no code either.
    if (!encoder->hasError() && !bytes.isEmpty()) return static_cast<int>(bytes.size());
    // Qt's ICU converters keep the error through resetState(), and one moved into place stops
    // reporting errors at all: build a fresh one where it lives.
    encoder.emplace(kName);
    return kUnencodable;
}

}  // namespace dbb::platform
