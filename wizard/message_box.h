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
// returns once it is closed.
void ShowModalBox(BoxKind kind, const QString& text);

// Puts `replacement` in the boxes' place (an empty function brings the real boxes back) and
// returns what was there before.
ModalBoxFunction ReplaceModalBox(ModalBoxFunction replacement);

}  // namespace dbb
