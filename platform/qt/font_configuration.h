// The program's own font configuration. Loading the system's whole fontconfig set-up (dozens of
// files of rules for every script and desktop) costs more than building a window, while the
// windows draw with two Chinese faces. The program's configuration finds the same fonts in the
// same folders through the same caches, keeps the few rendering rules the windows need, and
// still honours the machine's local.conf and the member's own fonts.conf. Without the Song and
// Kai faces it is of no use, and the system's configuration is kept.
#pragma once

#include <fontconfig/fontconfig.h>

#include <QStringList>
#include <string_view>

namespace dbb::platform::qt {

// The faces that the private configuration must find, as fontconfig names them.
const QStringList& RequiredFontFamilies();

// Whether a configuration whose fonts include `found` serves the windows: every required
// family is among them.
bool ServesTheWindows(const QStringList& found);

// The private configuration, as fontconfig's XML.
std::string_view PrivateFontConfiguration();

// Loads `xml` as a configuration of its own with its fonts, and returns it when it serves the
// windows; nullptr otherwise (and when it does not load). The caller owns the result
// (FcConfigDestroy).
FcConfig* LoadServingConfiguration(std::string_view xml);

}  // namespace dbb::platform::qt
