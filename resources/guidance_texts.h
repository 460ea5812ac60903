// The fixed guidance of four wizard pages, line by line; nothing reads them back.
#pragma once

#include <QStringList>

namespace dbb {

QStringList Memo1Lines();  // profile page: what to enter; line 7 is the portrait thread's address
QStringList Memo2Lines();  // ability page: the event's ability rules
QStringList Memo3Lines();  // skill page: the event's skill rules
QStringList Memo4Lines();  // personal page: the limits of the names and the biography

}  // namespace dbb
