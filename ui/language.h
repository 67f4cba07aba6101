#pragma once
// The player's language in the window: Qt's translators for the window's own texts and for
// Qt's standard ones, and the catalogue of what the core shows.

#include "core/language.h"

namespace pelko {

// Installs the translators of `language` in the application, in place of any before. Before
// the first window is made: captions are set once.
void UseLanguage(const Language& language);

// What the core shows, translated into the language in use (German until UseLanguage).
const Translator& CoreTexts();

}  // namespace pelko
