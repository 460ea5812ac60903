// The text boxes' byte limit fed any Unicode text, typed or pasted, at any cursor or selection, in
// a one-line box and in the biography: what gets in keeps the text within its limit, is made of
// whole characters, and is exactly the encodable characters of the insertion, line breaks and
// control characters dealt with as the box takes them, up to the first that would not fit; the
// first character without a code is the one named. Bytes are counted here one character at a
// time with a fresh converter, and glibc's code page 936 table cross-checks Qt's on every
// character it knows. glibc leaves out the user-defined area, which Windows maps to the Private
// Use Area; the fuzzer runs the headless face, whose converter is glibc's.
#include <fuzzer/FuzzedDataProvider.h>
#include <iconv.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cp936.h"

namespace {

[[noreturn]] void Fail(const char* what, const QString& current, const QString& inserted,
                       qsizetype start, qsizetype length, qsizetype limit, bool many) {
    std::fprintf(stderr,
                 "cp936 limit: %s\n  current \"%s\" inserted \"%s\" selection %lld+%lld "
                 "limit %lld %s\n",
                 what, qPrintable(current), qPrintable(inserted), static_cast<long long>(start),
                 static_cast<long long>(length), static_cast<long long>(limit),
                 many ? "biography" : "one line");
    std::abort();
}

constexpr int kUnencodable = -1;

class Glibc {
  public:
    Glibc() : convert_(iconv_open("CP936", "UTF-8")) {}
    ~Glibc() { iconv_close(convert_); }
    Glibc(const Glibc&) = delete;
    Glibc& operator=(const Glibc&) = delete;

    // Half a surrogate pair stands for itself; QString::toUcs4 would make it U+FFFD.
    char32_t CodePoint(const QString& character) {
        return character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                     : character.front().unicode();
    }

    int Bytes(const QString& character) {
        QByteArray utf8 = character.toUtf8();
        char out[8];
        char* in = utf8.data();
        auto inLeft = static_cast<std::size_t>(utf8.size());
        char* at = out;
        std::size_t outLeft = sizeof out;
        iconv(convert_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(convert_, &in, &inLeft, &at, &outLeft) == static_cast<std::size_t>(-1)) {
            return kUnencodable;
        }
        return static_cast<int>(sizeof out - outLeft);
    }

  private:
    iconv_t convert_;
};

bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The text as the characters a member sees: code points, with CR LF as one line break.
std::vector<QString> Characters(const QString& text) {
    std::vector<QString> characters;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype length = 1;
        if (at + 1 < text.size()) {
            const bool pair = text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
            const bool crlf = text[at] == u'\r' && text[at + 1] == u'\n';
            if (pair || crlf) length = 2;
        }
        characters.push_back(text.mid(at, length));
        at += length;
    }
    return characters;
}

// Half a surrogate pair stands for itself; QString::toUcs4 would make it U+FFFD.
char32_t CodePoint(const QString& character) {
    return character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                 : character.front().unicode();
}

int Bytes(const QString& character) {
    static Glibc glibc;
    if (IsLineBreak(character.front())) return 2;  // travels as CR LF
    if (character.size() == 1 && character.front().isSurrogate()) return kUnencodable;  // half
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(character);
    const int qt = encoder.hasError() ? kUnencodable : static_cast<int>(bytes.size());
    const int table = glibc.Bytes(character);
    const char32_t code = CodePoint(character);
    const bool userDefined = code >= 0xE000 && code <= 0xF8FF;
    // glibc drops some characters silently (0 bytes) and has no user-defined area.
    if ((table > 0 && table != qt) || (table == kUnencodable && qt > 0 && !userDefined)) {
        std::fprintf(stderr, "U+%04X: glibc %d bytes, Qt %d\n", static_cast<unsigned>(code), table,
                     qt);
        std::abort();
    }
    // Windows' code page 936, as Qt's converter has it, gives the user-defined area its codes
    // where glibc's table has none; the boxes count as Windows does.
    return qt;
}

qsizetype Size(const QString& text) {
    qsizetype size = 0;
    for (const QString& character : Characters(text)) {
        const int bytes = Bytes(character);
        size += bytes == kUnencodable ? 2 : bytes;
    }
    return size;
}

// Code units a member may type or paste, lone surrogates and control characters included.
QString Text(FuzzedDataProvider& in) {
    std::u16string units;
    const auto count = in.ConsumeIntegralInRange<std::size_t>(0, 24);
    for (std::size_t k = 0; k < count && in.remaining_bytes() > 0; ++k) {
        const auto pick = in.ConsumeIntegral<std::uint16_t>();
        switch (in.ConsumeIntegralInRange(0, 8)) {
            case 0:
                units += static_cast<char16_t>(0x20 + pick % 0x5F);  // ASCII
                break;
            case 1: {
                constexpr char16_t kBreaks[] = {u'\n', u'\r', u'\t', 0, 0x2028, 0x2029};
                units += kBreaks[pick % 6];
                if (pick & 0x100) units += u'\n';  // CR LF and friends
                break;
            }
            case 2:
                units += static_cast<char16_t>(0x4E00 + pick % 0x5200);  // CJK, most not in GB2312
                break;
            case 3:
                units += static_cast<char16_t>(0x3000 + pick % 0x100);  // punctuation and kana
                break;
            case 4:
                units += static_cast<char16_t>(0xFF00 + pick % 0xF0);  // full-width forms
                break;
            case 5:
                units += static_cast<char16_t>(0xD800 + pick % 0x800);  // a lone surrogate
                break;
            case 6:  // a character beyond the Basic Multilingual Plane
                units += static_cast<char16_t>(0xD83C + pick % 4);
                units += static_cast<char16_t>(0xDC00 + (pick >> 2) % 0x400);
                break;
            case 7:
                units += static_cast<char16_t>(0x80 + pick % 0x480);  // Latin, Greek, Cyrillic
                break;
            default:
                units += static_cast<char16_t>(pick);
                break;
        }
    }
    return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

qsizetype Position(FuzzedDataProvider& in, qsizetype size) {
    return in.ConsumeBool() ? in.ConsumeIntegral<qsizetype>()
                            : in.ConsumeIntegralInRange<qsizetype>(-2, size + 2);
}

std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

bool IsControl(const QString& character) {
    return character.front().category() == QChar::Other_Control;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto limit = in.ConsumeIntegralInRange<qsizetype>(0, 400);
    const bool many = in.ConsumeBool();
    const QString current = Text(in);
    const QString inserted = Text(in);
    const qsizetype start = Position(in, current.size());
    const qsizetype length = Position(in, current.size());
    auto fail = [&](const char* what) {
        Fail(what, current, inserted, start, length, limit, many);
    };

    // A face's selection never starts before the text; beyond its end it is clamped.
    const auto unsignedPosition = [](qsizetype at) {
        return static_cast<std::size_t>(std::max<qsizetype>(at, 0));
    };
    const dbb::platform::Cp936Insertion insertion = dbb::platform::InsertWithinCp936Bytes(
        View(current), View(inserted), unsignedPosition(start), unsignedPosition(length),
        static_cast<std::size_t>(limit),
        many ? dbb::platform::Lines::Many : dbb::platform::Lines::One);
    const QString allowed = QString::fromStdU16String(insertion.allowed);

    if (dbb::platform::Cp936Size(View(current)) != static_cast<std::size_t>(Size(current)) ||
        dbb::platform::Cp936Size(View(inserted)) != static_cast<std::size_t>(Size(inserted))) {
        fail("a size not counted as one to two bytes per character");
    }
    const qsizetype from = std::clamp<qsizetype>(start, 0, current.size());
    const qsizetype to =
        from + std::clamp<qsizetype>(std::max<qsizetype>(length, 0), 0, current.size() - from);
    const QString before = current.first(from);
    const QString after = current.sliced(to);
    const qsizetype kept = Size(before) + Size(after);

    // Every encodable character in the order given, until the first that passes the limit: line
    // breaks only in the biography, each as one "\n", and no other control character anywhere.
    QString expected;
    char32_t firstRefused = 0;
    qsizetype room = limit - kept;
    for (QString character : Characters(inserted)) {
        if (IsLineBreak(character.front())) {
            if (!many) continue;
            character = QStringLiteral("\n");
        } else if (IsControl(character)) {
            continue;
        }
        const int bytes = Bytes(character);
        if (bytes == kUnencodable) {
            if (firstRefused == 0) firstRefused = CodePoint(character);
            continue;
        }
        if (bytes > room) break;
        room -= bytes;
        expected += character;
    }
    if (allowed != expected) fail("not the encodable characters that fit, in order");
    if (insertion.refused.value_or(0) != firstRefused) fail("not the first refused one named");
    if (!many && (allowed.contains(u'\n') || allowed.contains(u'\r'))) fail("a break in one line");
    if (kept <= limit && Size(before + allowed + after) > limit) fail("the text passes its limit");
    return 0;
}
