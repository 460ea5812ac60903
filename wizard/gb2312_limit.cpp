#include "wizard/gb2312_limit.h"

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

class Gb2312Counter {
  public:
    Gb2312Counter() { encoder_.emplace("GB2312"); }

    // Bytes of one character, or kUnencodable.
    qsizetype Bytes(QStringView character) {
        if (IsLineBreak(character.front())) return kLineBreakBytes;
        if (character.front().isSurrogate() && character.size() < 2) return kUnencodable;
        if (!encoder_->isValid()) return Fallback(character);
        const QByteArray bytes = encoder_->encode(character);
        if (!encoder_->hasError()) return bytes.size();
        // Qt's ICU converters keep the error through resetState(), and one moved into place
        // stops reporting errors at all: build a fresh one where it lives.
        encoder_.emplace("GB2312");
        return kUnencodable;
    }

  private:
    // A Qt without ICU has no GB2312 converter: ASCII takes one byte, the Basic Multilingual
    // Plane two, and nothing beyond it has a GB2312 code.
    static qsizetype Fallback(QStringView character) {
        if (character.size() > 1 && character.front().isSurrogate()) return kUnencodable;
        return character.front().unicode() < 0x80 ? 1 : 2;
    }

    std::optional<QStringEncoder> encoder_;
};

qsizetype SizeWith(Gb2312Counter& counter, QStringView text) {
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

qsizetype Gb2312Size(QStringView text) {
    Gb2312Counter counter;
    return SizeWith(counter, text);
}

QString Gb2312Insertion(QStringView current, QStringView inserted, qsizetype selectionStart,
                        qsizetype selectionLength, qsizetype limit) {
    Gb2312Counter counter;
    const qsizetype start = std::clamp<qsizetype>(selectionStart, 0, current.size());
    const qsizetype length = std::clamp<qsizetype>(selectionLength, 0, current.size() - start);
    const qsizetype kept =
        SizeWith(counter, current.first(start)) + SizeWith(counter, current.sliced(start + length));
    qsizetype room = limit - kept;

    QString allowed;
    for (qsizetype at = 0; at < inserted.size();) {
        const qsizetype characterLength = CharacterLength(inserted, at);
        const QStringView character = inserted.mid(at, characterLength);
        at += characterLength;
        const qsizetype bytes = counter.Bytes(character);
        if (bytes == kUnencodable) continue;
        if (bytes > room) break;
        room -= bytes;
        allowed += character;
    }
    return allowed;
}

}  // namespace dbb
