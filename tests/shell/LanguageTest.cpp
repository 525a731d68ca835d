// The language of the texts: --language over LANGUAGE over the locale's
// variables, each falling back from language and territory to the language,
// and English when nothing shipped is asked for.

#include "shell/Language.h"
#include "engine/Layout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace ember::test {
namespace {

// Checks how the language is chosen, which translations are found, what a translation answers and
// how temperatures are rewritten for a locale. chooseLanguage() is given the environment as a
// lookup function, so the table of cases supplies its own variables and the process's real ones
// play no part. The later tests use the translations directory of the build, and so need its
// compiled German and Spanish files.
struct LanguageCase {
    const char* what;
    // A variable missing here is read as an empty string by the lookup in the test.
    std::map<std::string, QString> env;
    // Empty when --language is not given at all.
    std::optional<QString> option;
    QString code;
    QString locale; // the locale's name that dates and temperatures follow
    bool optionUnknown = false;
};

// Fixed here so that the table does not depend on what the build ships. English is not listed, yet
// it can be asked for: LANGUAGE "en_US:en" over a German locale gives "en".
const QStringList kShipped{QStringLiteral("de"), QStringLiteral("es")};

TEST(LanguageTest, TheOptionThenLanguageThenTheLocaleChooseAndEnglishIsLeftWhenNoneIsShipped) {
    // The code and the locale are settled separately. The territory comes from the locale's
    // variables, not from the option or LANGUAGE: "de_CH" in LANGUAGE over fr_FR gives de_DE, and
    // English over de_DE gives en_DE. Where Qt has no such pair, its own default for the language
    // shows, as with Spanish over de_DE giving es_ES.
    const std::vector<LanguageCase> cases = {
        {"nothing set", {}, std::nullopt, "en", "en_US"},
        {"the C locale", {{"LANG", "C.UTF-8"}}, std::nullopt, "en", "en_US"},
        {"LANG alone", {{"LANG", "de_DE.UTF-8"}}, std::nullopt, "de", "de_DE"},
        {"LANG with a modifier", {{"LANG", "de_DE@euro"}}, std::nullopt, "de", "de_DE"},
        {"a territory not shipped of its own",
         {{"LANG", "es_MX.UTF-8"}},
         std::nullopt,
         "es",
         "es_MX"},
        {"LC_MESSAGES over LANG",
         {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}},
         std::nullopt,
         "es",
         "es_ES"},
        {"LC_ALL over LC_MESSAGES",
         {{"LC_ALL", "de_AT.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}},
         std::nullopt,
         "de",
         "de_AT"},
        {"a language not shipped, in a territory Qt has no English for",
         {{"LANG", "fr_FR.UTF-8"}},
         std::nullopt,
         "en",
         "en_GB"},
        {"a language not shipped, in the United States",
         {{"LANG", "es_US.UTF-8"}, {"LANGUAGE", "pt"}},
         QStringLiteral("fr"),
         "en",
         "en_US",
         true},
        {"LANGUAGE over the locale",
         {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "es"}},
         std::nullopt,
         "es",
         "es_ES"},
        {"English on a German desktop keeps the territory",
         {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_US:en"}},
         std::nullopt,
         "en",
         "en_DE"},
        {"LANGUAGE's first shipped entry",
         {{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "fr:it_IT:de_CH:es"}},
         std::nullopt,
         "de",
         "de_DE"},
        {"LANGUAGE naming nothing shipped",
         {{"LANG", "es_AR.UTF-8"}, {"LANGUAGE", "fr:it"}},
         std::nullopt,
         "es",
         "es_AR"},
        {"LANGUAGE=en over a German locale",
         {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en"}},
         std::nullopt,
         "en",
         "en_DE"},
        {"the option over LANGUAGE and the locale",
         {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}},
         QStringLiteral("es"),
         "es",
         "es_ES"},
        {"the option with a territory", {}, QStringLiteral("de-CH"), "de", "de_DE"},
        {"the option for English over a German locale",
         {{"LANG", "de_DE.UTF-8"}},
         QStringLiteral("en"),
         "en",
         "en_DE"},
        {"the option for a language not shipped",
         {{"LANG", "de_DE.UTF-8"}},
         QStringLiteral("fr"),
         "en",
         "en_DE",
         true},
    };
    for (const LanguageCase& c : cases) {
        const LanguageChoice choice = chooseLanguage(
            c.option,
            [&c](const char* name) {
                // find() because the map is const, and so that a missing name is told apart from a
                // stored one.
                const auto it = c.env.find(name);
                return it == c.env.end() ? QString() : it->second;
            },
            kShipped);
        EXPECT_EQ(choice.code, c.code) << c.what;
        EXPECT_EQ(choice.locale.name(), c.locale) << c.what;
        // Set just for an option that is not shipped; unknown entries in LANGUAGE are passed over
        // without it.
        EXPECT_EQ(choice.optionUnknown, c.optionUnknown) << c.what;
    }
}

TEST(LanguageTest, TheShippedLanguagesAreTheCompiledTranslationsAndTheBuildHasGermanAndSpanish) {
    QTemporaryDir dir;
    // The files stay empty, so the listing must go by name alone. Spanish is created first and
    // German is expected first, which shows that the result is sorted; the .ts source and the
    // foreign .qm are left out.
    for (const char* name : {"emberlord_es.qm", "emberlord_de.qm", "emberlord_de.ts", "other.qm"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(shippedLanguages(dir.path()), (QStringList{"de", "es"}));
    EXPECT_EQ(shippedLanguages(QStringLiteral(EMBER_TRANSLATIONS_DIR)), (QStringList{"de", "es"}));
    // No bin folder exists, and the .qm files lying directly in its parent are not taken for a
    // translations directory, so the build's own is returned.
    EXPECT_EQ(findTranslationsDir(dir.path() + QStringLiteral("/bin")),
              QStringLiteral(EMBER_TRANSLATIONS_DIR));
}

TEST(LanguageTest, ATranslationAnswersInItsLanguageAndEnglishAnswersWithTheSource) {
    // Just the code is set; the locale keeps its default, and the translation is still found.
    LanguageChoice german;
    german.code = QStringLiteral("de");
    const Translation de(QStringLiteral(EMBER_TRANSLATIONS_DIR), german);
    EXPECT_EQ(de.translate("banner", "FLIP"), QStringLiteral("WENDEN"));
    // A text without a translation comes back unchanged, so a caller has something to show.
    EXPECT_EQ(de.translate("banner", "no such text"), QStringLiteral("no such text"));
    // A default choice stands for English, which answers with the source text although the
    // directory holds other languages.
    const Translation en(QStringLiteral(EMBER_TRANSLATIONS_DIR), LanguageChoice{});
    EXPECT_EQ(en.translate("banner", "FLIP"), QStringLiteral("FLIP"));
}

TEST(LanguageTest, TemperaturesPutTheLocalesScaleFirstAndTheUnitedStatesKeepFahrenheit) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale uk(QLocale::English, QLocale::UnitedKingdom);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QString nb(QChar(0x00a0));
    // A pair of temperatures is swapped as written, without recalculation. A lone one is converted
    // and rounded, in either direction: 145 °F is 62.8, so 63 °C, and 63 °C is 145.4, so 145 °F. A
    // number without a unit stays.
    const struct {
        QString text, metric;
    } cases[] = {
        {"rare 125" + nb + "°F / 52" + nb + "°C · well done 160" + nb + "°F / 71" + nb + "°C",
         "rare 52" + nb + "°C / 125" + nb + "°F · well done 71" + nb + "°C / 160" + nb + "°F"},
        {"145" + nb + "°F", "63" + nb + "°C"},
        {"63" + nb + "°C", "145" + nb + "°F"},
        {"165 °F, not clear juices", "74 °C, not clear juices"},
        {"Kerntemperatur 165 °F", "Kerntemperatur 74 °C"},
        {"Grill 10 pieces", "Grill 10 pieces"},
    };
    for (const auto& c : cases) {
        // The United States get the text back untouched; the United Kingdom shows that the
        // territory decides, not the language.
        EXPECT_EQ(temperaturesFor(c.text, us), c.text);
        EXPECT_EQ(temperaturesFor(c.text, uk), c.metric);
        EXPECT_EQ(temperaturesFor(c.text, de), c.metric);
    }
}

} // namespace
} // namespace ember::test
