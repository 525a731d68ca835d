// Every number a layout gives is checked against its bounds when the layout
// loads, so that a slip such as a scale of 100 stops start-up with a message
// instead of a picture of gigabytes or a float-to-int overflow when drawn.

#include "Harness.h"

#include "engine/Layout.h"

#include <QFile>
#include <QTemporaryDir>

namespace ember::test {
namespace {

// Writes a one-element layout file holding a single number under test, loads it, and compares the
// outcome with the verdict in the table. A number within bounds must load without an exception.
// One outside them must raise an AssetError whose text names the file, the element and the key, so
// that whoever edits a layout can find the slip. The values stay strings up to the file, so the
// loader parses them just as written, 1e300 included.
struct LayoutNumber {
    const char* key;   // of the element, or of its text with "text."
    const char* value; // as written in the file
    bool accepted;
};

void PrintTo(const LayoutNumber& c, std::ostream* os) {
    *os << c.key << " " << c.value << (c.accepted ? " is accepted" : " is refused");
}

class LayoutNumberTest : public ::testing::TestWithParam<LayoutNumber> {};

TEST_P(LayoutNumberTest, OutsideItsBoundsStopsTheLoadNamingFileElementAndKey) {
    const LayoutNumber& c = GetParam();
    QTemporaryDir dir;
    const QByteArray key(c.key);
    const QByteArray entry = key.startsWith("text.")
                                 ? "\"text\": {\"" + key.mid(5) + "\": " + c.value + "}"
                                 : "\"" + key + "\": " + c.value;
    QFile f(dir.filePath("logo.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"name\": \"titleScreen_mc\", \"children\": [{\"name\": \"logo\", " + entry + "}]}");
    f.close();
    ArtLibrary art(assetsDir() + "/art");
    std::string message = "loaded";
    try {
        loadLayout(dir.path(), "logo.json", art);
    } catch (const AssetError& e) {
        message = e.what();
    }
    if (c.accepted) {
        EXPECT_EQ(message, "loaded");
        return;
    }
    // Quoted as a QByteArray: GCC 12 at -O3 takes the std::string concatenation
    // for an overlapping copy (a false -Wrestrict).
    const std::string quotedKey = ('"' + key.split('.').back() + '"').toStdString();
    for (const std::string& said :
         {std::string("logo.json"), std::string("element \"logo\""), quotedKey})
        EXPECT_NE(message.find(said), std::string::npos)
            << "\"" << said << "\" not in: " << message;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, LayoutNumberTest,
    ::testing::Values(
        LayoutNumber{"scale", "100", false}, LayoutNumber{"scale", "1e300", false},
        LayoutNumber{"scale", "-1e300", false}, LayoutNumber{"scale", "10", true},
        LayoutNumber{"scale", "-10", true}, LayoutNumber{"scale", "0", true},
        LayoutNumber{"scaleX", "11", false}, LayoutNumber{"scaleY", "-1e9", false},
        LayoutNumber{"x", "1e300", false}, LayoutNumber{"x", "-10000", true},
        LayoutNumber{"y", "10001", false}, LayoutNumber{"artX", "1e9", false},
        LayoutNumber{"artY", "-1e9", false}, LayoutNumber{"rotation", "1e300", false},
        LayoutNumber{"rotation", "-360", true}, LayoutNumber{"alpha", "1.5", false},
        LayoutNumber{"alpha", "-0.1", false}, LayoutNumber{"alpha", "0", true},
        LayoutNumber{"text.size", "0", false}, LayoutNumber{"text.size", "1e6", false},
        LayoutNumber{"text.size", "500", true}, LayoutNumber{"text.width", "1e300", false},
        LayoutNumber{"text.height", "-1", false}, LayoutNumber{"text.height", "10000", true}),
    [](const auto& p) {
        // Test names may hold just letters, digits and underscores. The minus sign becomes an
        // underscore of its own, which keeps scale_10 and scale__10 apart.
        std::string name = std::string(p.param.key) + "_" + p.param.value;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

} // namespace
} // namespace ember::test
