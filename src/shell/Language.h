#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <functional>
#include <memory>
#include <optional>

namespace ember {

// The language the texts are shown in, as chooseLanguage() finds it.
struct LanguageChoice {
    QString code = QStringLiteral("en"); // "en", or the code of a shipped translation ("de")
    // The locale that dates and temperatures follow: the system's own when
    // it speaks the chosen language (de_AT), else the chosen language in the
    // system's territory (en_DE), else the language's own (de).
    QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // --language asked for a language that is not shipped; English is used.
    bool optionUnknown = false;
};

// Picks the language of the texts, the way GNU programs do: --language
// (when given) over the LANGUAGE list ("de_AT:de:es") over the locale
// (LC_ALL, then LC_MESSAGES, then LANG). Each asks for a language and
// territory ("de_AT.UTF-8"), then for the language alone ("de"); the first one
// shipped wins. English, the texts' own language, is always shipped; nothing
// shipped asked for means English.
//   env: the value of an environment variable, empty when unset.
//   shipped: the codes of the translations there are ("de", "es").
LanguageChoice chooseLanguage(const std::optional<QString>& option,
                              const std::function<QString(const char*)>& env,
                              const QStringList& shipped);

// The folder the compiled translations (emberlord_de.qm …) are read from:
// <program folder>/../share/emberlord/translations where `cmake --install`
// puts them, else the build's own folder (EMBER_TRANSLATIONS_DIR).
QString findTranslationsDir(const QString& programDir);

// The codes of the translations in dir ("de", "es"), sorted.
QStringList shippedLanguages(const QString& dir);

// The translation of the chosen language, loaded before the application
// object exists so that the command line's help and errors can be worded in
// it too; install() hands it to Qt's translation system once the
// application is there.
class Translation {
public:
    Translation(const QString& dir, const LanguageChoice& choice);
    // The text in the chosen language; the source text when it has none.
    QString translate(const char* context, const char* source) const;
    // Installs the translation (when there is one) and the choice's locale.
    void install();

private:
    std::unique_ptr<QTranslator> m_translator;
    QLocale m_locale;
};

} // namespace ember
