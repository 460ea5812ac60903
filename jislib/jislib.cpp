#include "jislib/jislib.h"

#include <QByteArray>
#include <QLocale>
#include <QResource>
#include <QString>
#include <algorithm>
#include <stdexcept>

// Outside any namespace, as Q_INIT_RESOURCE requires. The holder is built during static
// initialisation, possibly before the resource's own registration has run, so it registers
// the resource itself (registering twice is harmless).
static void registerTableResource() {
    Q_INIT_RESOURCE(jislib);
}

namespace dbb {

// Zero-initialised before any dynamic initialisation, so a static holder may load into them.
Jislib::Table Jislib::gb_{};
Jislib::Table Jislib::sjis_{};
bool Jislib::loaded_ = false;

namespace {

// Takes what the source still holds, up to one table.
std::span<const std::uint8_t> readInto(std::span<const std::uint8_t> source, Jislib::Table& table) {
    const auto taken = source.first(std::min<std::size_t>(source.size(), table.size()));
    std::copy(taken.begin(), taken.end(), table.begin());
    return source.subspan(taken.size());
}

}  // namespace

Jislib::Jislib() {
    if (!loaded_) loadResource();
}

void Jislib::loadResource() {
    registerTableResource();
    // The C locale spares building the system locale; the resource has no language variants.
    const QResource resource(QString::fromLatin1(kResourcePath), QLocale::c());
    if (!resource.isValid()) throw std::runtime_error("Resource SRC1 not found");
    const QByteArray bytes = resource.uncompressedData();
    loadFrom({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
              static_cast<std::size_t>(bytes.size())});
}

void Jislib::loadFrom(std::span<const std::uint8_t> source) {
    gb_.fill(0);
    sjis_.fill(0);
    readInto(readInto(source, gb_), sjis_);
    loaded_ = true;
}

}  // namespace dbb
