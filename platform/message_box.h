// Every modal message box and error box of the program goes through ShowModalBox, so that a test
// can put a recorder in the boxes' place and nothing waits for a click that never comes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/face.h"

namespace dbb::platform {

using ModalBoxFunction = std::function<void(BoxKind kind, std::string_view text)>;

// A box as a recorder in the boxes' place saw it.
struct ShownBox {
    BoxKind kind;
    std::string text;
    bool operator==(const ShownBox&) const = default;
};

// Shows the box modally, with the application's name as caption, and returns once it is closed.
// The text is shown as it is, never as markup.
void ShowModalBox(BoxKind kind, std::string_view text);

// The caption of the program's boxes, which the program never names: the executable's file name
// in `path` (a file's path, or a web address's path), without its folders and its extension.
std::string ProgramNameOf(std::string_view path);

// Puts `replacement` in the boxes' place (an empty function brings the face's boxes back) and
// returns what was there before.
ModalBoxFunction ReplaceModalBox(ModalBoxFunction replacement);

// The application's error box: the message with a full stop added, an error icon and OK.
void ShowErrorBox(std::string_view message);

// Shows the error being handled; call it inside a catch block. Anything that is no
// std::exception shows as an error with an empty message.
void ShowCurrentError();

// `text` (UTF-8) as a box quotes it: past `longest` characters the middle gives way to "…", so
// that a pasted page of text still leaves the box, and its OK button, on the screen.
inline constexpr std::size_t kLongestQuote = 64;
std::string QuotedInBox(std::string_view text, std::size_t longest = kLongestQuote);

}  // namespace dbb::platform
