#include "shell/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ember {
namespace {

const QString kEnglish = QStringLiteral("en");

// "de_AT.UTF-8@euro" and "de-AT" as "de_AT"; "C" and "POSIX" ask for no
// language at all.
QString localeName(QString value) {
    value = value.section(u'.', 0, 0).section(u'@', 0, 0).replace(u'-', u'_');
    if (value == u"C" || value == u"POSIX")
        return {};
    return value;
}

// The shipped language a name asks for, or empty: "de_AT" finds "de_AT",
// else "de".
QString shippedFor(const QString& name, const QStringList& shipped) {
    if (name.isEmpty())
        return {};
    for (const QString& code : {name, name.section(u'_', 0, 0)}) {
        const QString lower = code.section(u'_', 0, 0).toLower() +
                              (code.contains(u'_') ? u'_' + code.section(u'_', 1) : QString());
        if (lower == kEnglish || shipped.contains(lower))
            return lower;
    }
    return {};
}

// The language's locale in the territory of the system's: en_DE for English
// on a German desktop. Where the two make no locale Qt knows, the language's
// own is taken, but English outside the United States is British English
// rather than American: Celsius first, as the territory reads it.
QLocale inTerritory(QLocale::Language language, const QLocale& local) {
    const QLocale combined(language, local.territory());
    if (combined.territory() == local.territory())
        return combined;
    if (language == QLocale::English && local.measurementSystem() != QLocale::ImperialUSSystem)
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    return QLocale(language);
}

} // namespace

LanguageChoice chooseLanguage(const std::optional<QString>& option,
                              const std::function<QString(const char*)>& env,
                              const QStringList& shipped) {
    QString system;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        system = env(variable);
        if (!system.isEmpty())
            break;
    }
    system = localeName(system);

    LanguageChoice choice;
    QString found;
    if (option) {
        found = shippedFor(localeName(*option), shipped);
        choice.optionUnknown = found.isEmpty();
        if (found.isEmpty())
            found = kEnglish;
    }
    for (const QString& name : env("LANGUAGE").split(u':', Qt::SkipEmptyParts)) {
        if (!found.isEmpty())
            break;
        found = shippedFor(localeName(name), shipped);
    }
    if (found.isEmpty())
        found = shippedFor(system, shipped);
    if (found.isEmpty())
        found = kEnglish;
    choice.code = found;
    // Dates and temperatures follow the system's locale where it speaks the
    // language shown; in another language its territory still decides them
    // (English on a German desktop reads Celsius), where the two make a
    // locale.
    const QString language = found.section(u'_', 0, 0);
    const QLocale local(system);
    if (system.section(u'_', 0, 0).toLower() == language)
        choice.locale = local;
    else if (system.contains(u'_'))
        choice.locale = inTerritory(QLocale(found).language(), local);
    else
        choice.locale = QLocale(found);
    return choice;
}

QString findTranslationsDir(const QString& programDir) {
    if (!programDir.isEmpty()) {
        const QString installed =
            QDir::cleanPath(programDir + QStringLiteral("/../share/emberlord/translations"));
        if (!shippedLanguages(installed).isEmpty())
            return installed;
    }
    return QStringLiteral(EMBER_TRANSLATIONS_DIR);
}

QStringList shippedLanguages(const QString& dir) {
    QStringList codes;
    const QStringList files =
        QDir(dir).entryList({QStringLiteral("emberlord_*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        codes << file.mid(int(qstrlen("emberlord_")), file.size() - int(qstrlen("emberlord_.qm")));
    return codes;
}

Translation::Translation(const QString& dir, const LanguageChoice& choice)
    : m_locale(choice.locale) {
    if (choice.code == kEnglish)
        return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("emberlord_") + choice.code, dir))
        m_translator = std::move(translator);
}

QString Translation::translate(const char* context, const char* source) const {
    if (m_translator) {
        const QString t = m_translator->translate(context, source);
        if (!t.isEmpty())
            return t;
    }
    return QString::fromUtf8(source);
}

void Translation::install() {
    QLocale::setDefault(m_locale);
    if (m_translator)
        QCoreApplication::installTranslator(m_translator.get());
}

} // namespace ember
