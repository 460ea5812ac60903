#include "wizard/cp936_limit.h"

#include <QStringEncoder>
#include <algorithm>
#include <optional>

namespace dbb {
namespace {

constexpr qsizetype kLineBreakBytes = 2;
constexpr qsizetype kUnencodable = -1;

bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

bool IsControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

// Length in UTF-16 units of the character that starts at `at`: a surrogate pair and a CR LF
// are one character each.
qsizetype CharacterLength(QStringView text, qsizetype at) {
    if (at + 1 < text.size()) {
        const QChar c = text[at];
        const QChar next = text[at + 1];
        if (c.isHighSurrogate() && next.isLowSurrogate()) return 2;
        if (c == u'\r' && next == u'\n') return 2;
    }
    return 1;
}

char32_t CodePoint(QStringView character) {
    if (character.size() == 2 && character[0].isHighSurrogate()) {
        return QChar::surrogateToUcs4(character[0], character[1]);
    }
    return character.front().unicode();
}

class Cp936Counter {
  public:
    Cp936Counter() { encoder_.emplace(kName); }

    // Bytes of one character, or kUnencodable.
    qsizetype Bytes(QStringView character) {
        if (IsLineBreak(character.front())) return kLineBreakBytes;
        if (character.front().isSurrogate() && character.size() < 2) return kUnencodable;
        if (!encoder_->isValid()) return Fallback(character);
        const QByteArray bytes = encoder_->encode(character);
        if (!encoder_->hasError()) return bytes.size();
        // Qt's ICU converters keep the error through resetState(), and one moved into place
        // stops reporting errors at all: build a fresh one where it lives.
        encoder_.emplace(kName);
        return kUnencodable;
    }

  private:
    static constexpr const char* kName = "GBK";  // ICU's name for Windows' code page 936

    // A Qt without ICU has no such converter: ASCII takes one byte, the Basic Multilingual
    // Plane two, and nothing beyond it has a code.
    static qsizetype Fallback(QStringView character) {
        if (character.size() > 1 && character.front().isSurrogate()) return kUnencodable;
        return character.front().unicode() < 0x80 ? 1 : 2;
    }

    std::optional<QStringEncoder> encoder_;
};

qsizetype SizeWith(Cp936Counter& counter, QStringView text) {
    qsizetype size = 0;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = CharacterLength(text, at);
        const qsizetype bytes = counter.Bytes(text.mid(at, length));
        size += bytes == kUnencodable ? 2 : bytes;
        at += length;
    }
    return size;
}

}  // namespace

qsizetype Cp936Size(QStringView text) {
    Cp936Counter counter;
    return SizeWith(counter, text);
}

Cp936Insertion InsertWithinCp936Bytes(QStringView current, QStringView inserted,
                                      qsizetype selectionStart, qsizetype selectionLength,
                                      qsizetype limit, Lines lines) {
    Cp936Counter counter;
    const qsizetype start = std::clamp<qsizetype>(selectionStart, 0, current.size());
    const qsizetype length = std::clamp<qsizetype>(selectionLength, 0, current.size() - start);
    const qsizetype kept =
        SizeWith(counter, current.first(start)) + SizeWith(counter, current.sliced(start + length));
    qsizetype room = limit - kept;

    Cp936Insertion result;
    for (qsizetype at = 0; at < inserted.size();) {
        const qsizetype characterLength = CharacterLength(inserted, at);
        QStringView character = inserted.mid(at, characterLength);
        at += characterLength;
        if (IsLineBreak(character.front())) {
            if (lines == Lines::One) continue;
            character = u"\n";
        } else if (IsControl(character.front())) {
            continue;
        }
        const qsizetype bytes = counter.Bytes(character);
        if (bytes == kUnencodable) {
            if (!result.refused) result.refused = CodePoint(character);
            continue;
        }
        if (bytes > room) break;
        room -= bytes;
        result.allowed += character;
    }
    return result;
}

QString RefusedCharacterNotice(char32_t character) {
    const QString code =
        QStringLiteral("U+%1").arg(static_cast<uint>(character), 4, 16, QChar(u'0')).toUpper();
    // A lone surrogate cannot be drawn; the code alone names it.
    const QString shown =
        QChar::isSurrogate(character)
            ? code
            : QStringLiteral("“%1”（%2）").arg(QString::fromUcs4(&character, 1), code);
    return shown + QStringLiteral("无法输入：论坛使用的GBK字符集中没有这个字符。");
}

}  // namespace dbb
