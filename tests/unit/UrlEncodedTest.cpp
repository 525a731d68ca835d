// Form-encoded bodies, as a web service's reply to an upload is read.

#include "platform/UrlEncoded.h"

#include <gtest/gtest.h>

namespace ember::test {
namespace {

using Pairs = std::map<QString, QString>;

// Splitting comes before decoding, so %3D and %26 end up inside a value. Only the first equals
// sign separates, the first of two equal names wins, a pair without a name is dropped and a
// malformed escape stays as text.
TEST(UrlEncoded, ReadsPairsWithEscapesSpacesAndUtf8) {
    const struct {
        const char* body;
        Pairs pairs;
    } cases[] = {
        {"", {}},
        {"status=ok&id=12", {{"status", "ok"}, {"id", "12"}}},
        {"name=J%C3%BCrgen+M%2B&x=a%3Db%26c", {{"name", u"Jürgen M+"_qs}, {"x", "a=b&c"}}},
        {"first=1&first=2", {{"first", "1"}}},
        {"flag&empty=&=orphan&&", {{"flag", ""}, {"empty", ""}}},
        {"broken=%zz%4&bad=%FF", {{"broken", "%zz%4"}, {"bad", u"\uFFFD"_qs}}},
        {"nul=a%00b", {{"nul", QString("a") + QChar(0) + "b"}}},
        {"k%20ey=v=w", {{"k ey", "v=w"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseUrlEncoded(c.body), c.pairs) << c.body;
}

} // namespace
} // namespace ember::test
