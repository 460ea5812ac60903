// The personal page's length limits count bytes as the forum's GB2312 text carries them: two for
// a Chinese character, one for an ASCII letter. A character without a GB2312 code cannot travel
// in that text at all, so it is never let in.
#pragma once

#include <QString>
#include <QStringView>

namespace dbb {

// Bytes of `text` in GB2312. A line break counts two (it travels as CR LF); a character without
// a GB2312 code counts two as well (only text set by the program can hold one).
qsizetype Gb2312Size(QStringView text);

// What of `inserted` may take the place of the selection [selectionStart, selectionStart +
// selectionLength) of `current` with the whole text staying within `limit` bytes: characters
// without a GB2312 code are left out, and the first character that would pass the limit ends the
// insertion, so a character (a surrogate pair, a CR LF) is never split. Out-of-range selections
// are clamped to the text.
QString Gb2312Insertion(QStringView current, QStringView inserted, qsizetype selectionStart,
                        qsizetype selectionLength, qsizetype limit);

}  // namespace dbb
