#include "platform/qt/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <QString>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/qt/application.h"

namespace dbb::platform::qt {
namespace {

// The folders and caches are the ones Debian's fonts.conf lists, so that the caches fc-cache
// keeps for the system are the ones read here. The rendering rules are those of the system's
// set-up that reach the windows' faces: antialiasing, the default hinting and LCD filter for
// text that asks for none, and synthetic bold for faces without a bold style. local.conf and
// the member's own files come last, so that they still override. Rescanning is off: a rescan
// would load the system's configuration in place of this one.
constexpr std::string_view kPrivateConfiguration = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
  <match target="pattern">
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
  <include ignore_missing="yes">local.conf</include>
  <include ignore_missing="yes" prefix="xdg">fontconfig/conf.d</include>
  <include ignore_missing="yes" prefix="xdg">fontconfig/fonts.conf</include>
  <config><rescan><int>0</int></rescan></config>
</fontconfig>
)";

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using ConfigPointer = std::unique_ptr<FcConfig, ConfigDeleter>;

bool HasFamily(FcConfig* config, const QString& family) {
    const QByteArray name = family.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    const bool found = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace

const QStringList& RequiredFontFamilies() {
    static const QStringList families = {QStringLiteral("AR PL UMing CN"),
                                         QStringLiteral("AR PL UKai CN")};
    return families;
}

bool ServesTheWindows(const QStringList& found) {
    return std::all_of(RequiredFontFamilies().begin(), RequiredFontFamilies().end(),
                       [&found](const QString& family) { return found.contains(family); });
}

std::string_view PrivateFontConfiguration() {
    return kPrivateConfiguration;
}

FcConfig* LoadServingConfiguration(std::string_view xml) {
    ConfigPointer config(FcConfigCreate());
    if (!config) return nullptr;
    const std::string text(xml);
    if (FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(text.c_str()),
                                       FcFalse) == FcFalse ||
        FcConfigBuildFonts(config.get()) == FcFalse) {
        return nullptr;
    }
    QStringList found;
    for (const QString& family : RequiredFontFamilies()) {
        if (HasFamily(config.get(), family)) found << family;
    }
    return ServesTheWindows(found) ? config.release() : nullptr;
}

void SetUpFontConfiguration() {
    // A configuration the member chose himself is his to keep.
    if (std::getenv("FONTCONFIG_FILE") != nullptr) return;
    // Already set up: fontconfig has a configuration, and Qt may be using it.
    static bool done = false;
    if (std::exchange(done, true)) return;
    const ConfigPointer config(LoadServingConfiguration(kPrivateConfiguration));
    // Without it, fontconfig loads the system's configuration when Qt first asks for a font.
    if (config) FcConfigSetCurrent(config.get());
}

}  // namespace dbb::platform::qt
