/*
 * Sends every box either to an installed replacement or to the face's native box, and prepares the
 * text boxes carry. A caught exception passes from ShowCurrentError through ShowErrorBox to
 * ShowModalBox, so errors take the same switch as other boxes. The replacement sits in one slot
 * shared by the whole program.
 */
#include "platform/message_box.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace dbb::platform {
namespace {

ModalBoxFunction& Replacement() {
    static ModalBoxFunction replacement;
    return replacement;
}

bool IsContinuationByte(char c) {
    // UTF-8 bytes of the form 10xxxxxx continue a character; counting and cutting skip them so
    // that none is split.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offsets of the first `count` characters' end and of the last `count` characters' start.
std::size_t HeadEnd(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && IsContinuationByte(text[at])) ++at;
    }
    return at;
}

std::size_t TailStart(std::string_view text, std::size_t count) {
    std::size_t at = text.size();
    for (std::size_t n = 0; n < count && at > 0; ++n) {
        --at;
        while (at > 0 && IsContinuationByte(text[at])) --at;
    }
    return at;
}

std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

}  // namespace

void ShowModalBox(BoxKind kind, std::string_view text) {
    if (const ModalBoxFunction& replacement = Replacement()) {
        replacement(kind, text);
        return;
    }
    ShowNativeBox(kind, text);
}

ModalBoxFunction ReplaceModalBox(ModalBoxFunction replacement) {
    // The caller gets the previous function back and can hand it in again to restore it.
    return std::exchange(Replacement(), std::move(replacement));
}

void ShowErrorBox(std::string_view message) {
    ShowModalBox(BoxKind::Error, std::string(message) + '.');
}

void ShowCurrentError() {
    std::string message;
    try {
        // Only ever called from a catch block, where an error is being handled.
        // cppcheck-suppress rethrowNoCurrentException
        throw;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
    }
    // With an empty message the box still shows the added full stop.
    ShowErrorBox(message);
}

std::string ProgramNameOf(std::string_view path) {
    // Without a separator, npos + 1 wraps to 0 and the whole path is the name. Only the last
    // extension goes: "/opt/a.b.exe" gives "a.b".
    const std::string_view name = path.substr(path.find_last_of("/\\") + 1);
    return std::string(name.substr(0, name.rfind('.')));
}

std::string QuotedInBox(std::string_view text, std::size_t longest) {
    if (Characters(text) <= longest) return std::string(text);
    // One character is set aside for the "…": with 64, each half is 63 / 2 = 31, so the quote has
    // 63 characters.
    const std::size_t half = (longest - 1) / 2;
    return std::string(text.substr(0, HeadEnd(text, half))) + "…" +
           std::string(text.substr(TailStart(text, half)));
}

}  // namespace dbb::platform
