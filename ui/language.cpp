/*
 * Keeps the translators in use in one function-local static, made on first use. UseLanguage
 * removes the two Qt translators installed before it, then loads and installs new ones from the
 * resources, and finally replaces the core's catalogue. CoreTexts reads that catalogue.
 */
#include "ui/language.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>
#include <memory>

namespace pelko {
namespace {

struct InUse {
    Translator core;
    // Owns the installed translator, which must outlive its installation. Assigning a new one
    // deletes the old, so removal has to come first.
    std::unique_ptr<QTranslator> window;
    std::unique_ptr<QTranslator> qt;
};

InUse& Current() {
    static InUse inUse;
    return inUse;
}

// The translator of ":/translations/<name>_<code>.qm", installed; nothing when there is none
// (the window's own texts need none in German, Qt's none in English).
std::unique_ptr<QTranslator> Installed(const char* name, std::string_view code) {
    auto translator = std::make_unique<QTranslator>();
    const QString file =
        QStringLiteral(":/translations/%1_%2.qm")
            .arg(QLatin1String(name),
                 QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
    // On any failure the translator is deleted on return and nullptr is stored, so UseLanguage
    // later skips removing it.
    if (!translator->load(file) || !QCoreApplication::installTranslator(translator.get())) {
        return nullptr;
    }
    return translator;
}

}  // namespace

void UseLanguage(const Language& language) {
    InUse& current = Current();
    for (auto* translator : {current.window.get(), current.qt.get()}) {
        if (translator != nullptr) {
            QCoreApplication::removeTranslator(translator);
        }
    }
    current.window = Installed("pelko", language.code);
    current.qt = Installed("qtbase", language.code);
    current.core = Translator(language);
}

const Translator& CoreTexts() {
    return Current().core;
}

}  // namespace pelko
