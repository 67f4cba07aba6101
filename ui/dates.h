#pragma once
// Dates and times in the window as the player's locale writes them, with the year in full and
// the seconds, which tell apart backups made a minute apart: "13.12.2026" and "05:12:37" in
// German, "12/13/2026" and "5:12:37 AM" in American English. The core writes them in German
// (core/message.h); the window shows them thus wherever they appear: in the list of
// backups, in the question before a restore and in the status.

#include <QLocale>
#include <QString>
#include <string>
#include <string_view>

#include "core/platform.h"

namespace pelko {

// The system's locale when it speaks the window's language (QLocale's default, as the tests
// set it), else that language's own: German for "C", American English for a French system
// that reads Pelko in English. So a date never reads in another way than the text around it.
QLocale DateLocale();

QString ShownDate(const LocalTime& local);
QString ShownTime(const LocalTime& local);

// A moment of the core's messages as the locale writes it: "12/13/2026 5:12:37 AM".
std::string ShownWhen(std::int64_t timeMs);

}  // namespace pelko
