// The fixed guidance of four wizard pages, lines joined by "\n"; nothing reads them back.
#pragma once

#include <string>

namespace dbb {

std::string Memo1Text();  // profile page: what to enter; line 7 is the portrait thread's address
std::string Memo2Text();  // ability page: the event's ability rules
std::string Memo3Text();  // skill page: the event's skill rules
std::string Memo4Text();  // personal page: the limits of the names and the biography

}  // namespace dbb
