// The wall's page in the browser's language: Accept-Language read with its
// weights, the page written in German, Spanish or English accordingly by the
// real server, and a cache told that the page varies with the field.

#include "HttpClient.h"
#include "TestPhotos.h"
#include "WallHarness.h"

#include "wall/WallPage.h"

namespace ember::wall::test {
namespace {

TEST(WallLanguageTest, TheHighestWeightedLanguageThePageIsWrittenInWins) {
    struct Case {
        const char* field;
        const char* language;
    };
    const Case cases[] = {
        {"", "en"},
        {"de", "de"},
        {"de-AT", "de"},
        {"ES-mx", "es"},
        {"fr-FR, fr;q=0.9", "en"},
        {"fr-FR,fr;q=0.9,es;q=0.8,en;q=0.7", "es"},
        {"en;q=0.5, de;q=0.8", "de"},
        {"de;q=0.8, es;q=0.8", "de"},
        {"es;q=0, de;q=0.1", "de"},
        {"de;q=0", "en"},
        {"*", "en"},
        {"es;q=0.2, *;q=0.5", "en"},
        {"de;q=2, es;q=0.3", "es"},
        {"de;q=abc, es;q=0.3", "es"},
        {" es ; q=0.9 , de ; q=0.4", "es"},
        {",,;;q=,", "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageLanguage(c.field), QLatin1String(c.language)) << c.field;
}

using WallLanguagePageTest = WallTest;

TEST_P(WallLanguagePageTest, TheServerAnswersInTheBrowsersLanguageAndSaysSo) {
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    struct Case {
        QByteArray field;
        const char* language;
        const char* heading;
        const char* footer;
    };
    const Case cases[] = {
        {"Accept-Language: de-DE,de;q=0.9,en;q=0.8", "de", "<h1>Ruhmeswand</h1>",
         "Geteilt aus dem Emberlord-Grill-Timer"},
        {"Accept-Language: es-AR, es;q=0.9", "es", "<h1>Muro de la fama</h1>",
         "Compartido desde el temporizador de parrilla Emberlord"},
        {"Accept-Language: fr-FR", "en", "<h1>Wall of Fame</h1>",
         "Shared from the Emberlord grill timer"},
    };
    // The first page is kept once rendered: asked for in each language
    // twice, each answer stays in its own language.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.field.toStdString());
            const Reply page = get(wall->port(), "/gallery/", {c.field});
            ASSERT_EQ(page.status, 200);
            EXPECT_TRUE(page.body.contains("<html lang=\"" + QByteArray(c.language) + "\">"));
            EXPECT_TRUE(page.body.contains(c.heading)) << page.body.toStdString();
            EXPECT_TRUE(page.body.contains(c.footer));
            EXPECT_EQ(page.field("content-language"), c.language);
            EXPECT_EQ(page.field("vary"), "Accept-Language");
        }
    }
    // A photo's date in the page's language.
    uploadedName(upload(wall->port(), dishPhoto(3)));
    const QByteArray german = get(wall->port(), "/gallery/", {"Accept-Language: de"}).body;
    EXPECT_TRUE(german.contains("alt=\"Ein Gericht vom ")) << german.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sqlite, WallLanguagePageTest,
                         ::testing::Values(::ember::wall::test::Backend::Sqlite));

} // namespace
} // namespace ember::wall::test
