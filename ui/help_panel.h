#pragma once
// The short help: a text box laid over the left part of the main window on demand. It is
// built afresh at every opening, in the player's language.

#include <QPlainTextEdit>
#include <string>

#include "ui/twips.h"

namespace pelko {

// The help text in the language in use, UTF-8, with CR LF line breaks.
std::string HelpText();

// Places the panel, fills it with the help text and shows it.
void ShowHelp(QPlainTextEdit& panel, const TwipScale& scale);

}  // namespace pelko
