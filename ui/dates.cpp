#include "ui/dates.h"

#include <QDate>
#include <QTime>
#include <algorithm>

#include "editor/backup_record.h"
#include "ui/language.h"
#include "ui/widgets.h"

namespace pelko {
namespace {

// `format` with each run of one letter outside quotes as `run` makes it; quoted text stays.
template <typename Run>
QString EachRun(const QString& format, Run run) {
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            result += c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (!quoted && c.isLetter() && end < format.size() && format[end] == c) {
            ++end;
        }
        const QString letters = format.mid(i, end - i);
        result += quoted || !c.isLetter() ? letters : run(c, letters);
        i = end;
    }
    return result;
}

// The locale's short date with the year in full: "dd.MM.yy" becomes "dd.MM.yyyy".
QString DateFormat(const QLocale& locale) {
    return EachRun(locale.dateFormat(QLocale::ShortFormat), [](QChar c, const QString& letters) {
        return c == u'y' && letters.size() == 2 ? QStringLiteral("yyyy") : letters;
    });
}

// The locale's time with seconds, without the time zone of its long form: "h:mm:ss AP t"
// becomes "h:mm:ss AP".
QString TimeFormat(const QLocale& locale) {
    return EachRun(locale.timeFormat(QLocale::LongFormat),
                   [](QChar c, const QString& letters) { return c == u't' ? QString() : letters; })
        .trimmed();
}

}  // namespace

QLocale DateLocale() {
    const QLocale system;
    const QLocale language(FromUtf8(CoreTexts().language().code));
    return system.language() == language.language() ? system : language;
}

QString ShownDate(const LocalTime& local) {
    const QLocale locale = DateLocale();
    return locale.toString(QDate(local.year, local.month, local.day), DateFormat(locale));
}

QString ShownTime(const LocalTime& local) {
    const QLocale locale = DateLocale();
    // A leap second is shown as the second before it: QTime has none.
    return locale.toString(QTime(local.hour, local.minute, std::min(local.second, 59)),
                           TimeFormat(locale));
}

std::string ShownWhen(std::int64_t timeMs) {
    const LocalTime local = LocalTimeOf(timeMs);
    return (ShownDate(local) + u' ' + ShownTime(local)).toStdString();
}

}  // namespace pelko
