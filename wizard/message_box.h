// Every modal message box and error box of the program goes through ShowModalBox, so that a test
// can put a recorder in the boxes' place and nothing waits for a click that never comes.
#pragma once

#include <QString>
#include <functional>

namespace dbb {

enum class BoxKind {
    Message,  // a rule's refusal: the text and OK
    Error,    // the application's error box: an error icon, the text and OK
};

using ModalBoxFunction = std::function<void(BoxKind kind, const QString& text)>;

// Shows the box modally over the active window, with the application's name as caption, and
// returns once it is closed. The text is shown as it is, never as markup.
void ShowModalBox(BoxKind kind, const QString& text);

// Puts `replacement` in the boxes' place (an empty function brings the real boxes back) and
// returns what was there before.
ModalBoxFunction ReplaceModalBox(ModalBoxFunction replacement);

// The error box: the message with a full stop added, an error icon and OK.
void ShowErrorBox(const QString& message);

// Shows the error being handled; call it inside a catch block. Anything that is no
// std::exception shows as an error with an empty message.
void ShowCurrentError();

// `text` as a box quotes it: past `longest` characters the middle gives way to "…", so that a
// pasted page of text still leaves the box, and its OK button, on the screen.
inline constexpr qsizetype kLongestQuote = 64;
QString QuotedInBox(const QString& text, qsizetype longest = kLongestQuote);

// Runs `handler` where an event reaches the program, showing in the error box whatever error
// escapes it: errors never unwind through the toolkit's event delivery.
template <typename Handler>
auto Guarded(Handler handler) {
    return [handler] {
        try {
            handler();
        } catch (...) {
            ShowCurrentError();
        }
    };
}

}  // namespace dbb
