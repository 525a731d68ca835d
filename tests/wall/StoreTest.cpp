// The photo store on its own, on each database: the wall's order and its
// pages, the stored-size cap, removal, and photos surviving a reopen.

#include "WallHarness.h"

#include "wall/WallPage.h"

#include <algorithm>

namespace ember::wall::test {
namespace {

using StoreTest = WallTest;

QByteArray everyByte(int salt) {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char((i + salt) & 0xFF);
    return bytes + "'\\\"; DROP TABLE wall_photos; --";
}

bool newestFirst(const PhotoEntry& a, const PhotoEntry& b) {
    return a.arrived != b.arrived ? a.arrived > b.arrived : a.name > b.name;
}

TEST_P(StoreTest, PagesRunNewestFirstWithTiesBrokenByNameAndNoPhotoTwice) {
    // Many photos share an arrival time, as they do when uploads come in the
    // same millisecond; a page boundary inside such a group must neither skip
    // nor repeat one.
    std::vector<NewPhoto> photos;
    for (int i = 0; i < 150; ++i)
        photos.push_back({newPhotoName(), 1'700'000'000'000 + (i * 37 % 150) / 7, everyByte(i)});
    ASSERT_EQ(store().add(photos, 1 << 30), PhotoStore::AddResult::Stored);

    std::vector<PhotoEntry> expected;
    for (const NewPhoto& p : photos)
        expected.push_back({p.name, p.arrived, p.jpeg.size()});
    std::sort(expected.begin(), expected.end(), newestFirst);

    std::vector<PhotoEntry> seen;
    std::optional<PageCursor> after;
    for (int pages = 0; pages < 10; ++pages) {
        const auto page = store().page(after, 60);
        ASSERT_TRUE(page);
        seen.insert(seen.end(), page->begin(), page->end());
        if (page->size() < 60)
            break;
        after = PageCursor{page->back().arrived, page->back().name};
    }
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].name, expected[i].name) << "at " << i;
        EXPECT_EQ(seen[i].arrived, expected[i].arrived);
        EXPECT_EQ(seen[i].size, expected[i].size);
    }
}

TEST_P(StoreTest, StoresEveryByteOfAPhotoAsGiven) {
    const NewPhoto photo{newPhotoName(), 1, everyByte(3)};
    ASSERT_EQ(store().add({&photo, 1}, 1 << 20), PhotoStore::AddResult::Stored);
    EXPECT_EQ(store().photo(photo.name), photo.jpeg);
    EXPECT_EQ(store().photo(newPhotoName()), std::nullopt);
    EXPECT_EQ(store().storedBytes(), photo.jpeg.size());
}

TEST_P(StoreTest, AddsAllOrNothingWithinTheCap) {
    const NewPhoto first{newPhotoName(), 1, QByteArray(400, 'a')};
    ASSERT_EQ(store().add({&first, 1}, 1000), PhotoStore::AddResult::Stored);

    // Together they would pass the cap by one byte: neither is stored.
    const std::vector<NewPhoto> pair = {{newPhotoName(), 2, QByteArray(300, 'b')},
                                        {newPhotoName(), 3, QByteArray(301, 'c')}};
    EXPECT_EQ(store().add(pair, 1000), PhotoStore::AddResult::Full);
    // A batch that fails halfway (a name taken) leaves nothing either.
    const std::vector<NewPhoto> clash = {{newPhotoName(), 4, QByteArray(10, 'd')},
                                         {first.name, 5, QByteArray(10, 'e')}};
    EXPECT_EQ(store().add(clash, 1000), PhotoStore::AddResult::Failed);
    EXPECT_EQ(store().storedBytes(), 400);
    EXPECT_EQ(allPhotos().size(), 1u);

    // Exactly up to the cap is allowed, and the store still works after the
    // failures.
    const NewPhoto fits{newPhotoName(), 6, QByteArray(600, 'f')};
    EXPECT_EQ(store().add({&fits, 1}, 1000), PhotoStore::AddResult::Stored);
    EXPECT_EQ(store().storedBytes(), 1000);
}

TEST_P(StoreTest, RemovedPhotosAreGoneAndFreeTheirSpace) {
    const std::vector<NewPhoto> photos = {{newPhotoName(), 1, QByteArray(500, 'a')},
                                          {newPhotoName(), 2, QByteArray(500, 'b')}};
    ASSERT_EQ(store().add(photos, 1000), PhotoStore::AddResult::Stored);

    EXPECT_EQ(store().remove(photos[0].name), PhotoStore::RemoveResult::Removed);
    EXPECT_EQ(store().remove(photos[0].name), PhotoStore::RemoveResult::NotFound);
    EXPECT_EQ(store().photo(photos[0].name), std::nullopt);
    ASSERT_EQ(allPhotos().size(), 1u);
    EXPECT_EQ(allPhotos()[0].name, photos[1].name);
    EXPECT_EQ(store().storedBytes(), 500);

    const NewPhoto again{newPhotoName(), 3, QByteArray(500, 'c')};
    EXPECT_EQ(store().add({&again, 1}, 1000), PhotoStore::AddResult::Stored);
}

TEST_P(StoreTest, KeepsPhotosAcrossReopening) {
    const NewPhoto photo{newPhotoName(), 42, everyByte(7)};
    {
        SqlPhotoStore first(m_database.location, QStringLiteral("reopen-1"));
        ASSERT_TRUE(first.isOpen()) << first.error().toStdString();
        ASSERT_EQ(first.add({&photo, 1}, 1 << 20), PhotoStore::AddResult::Stored);
    }
    SqlPhotoStore second(m_database.location, QStringLiteral("reopen-2"));
    ASSERT_TRUE(second.isOpen()) << second.error().toStdString();
    EXPECT_EQ(second.photo(photo.name), photo.jpeg);
    const auto page = second.page(std::nullopt, 10);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->size(), 1u);
    EXPECT_EQ(page->front().arrived, 42);
}

TEST(DatabaseLocationTest, ReadsFilesAndPostgresUrlsAndRefusesPasswords) {
    struct Case {
        const char* text;
        bool accepted;
        DatabaseLocation::Kind kind;
        const char* host;
        const char* database;
    };
    const Case cases[] = {
        {"/var/lib/wall/wall.db", true, DatabaseLocation::Kind::Sqlite, "", ""},
        {"postgresql://wall@db.example:5433/photos", true, DatabaseLocation::Kind::Postgres,
         "db.example", "photos"},
        {"postgres://wall@localhost/photos?host=/run/postgresql", true,
         DatabaseLocation::Kind::Postgres, "/run/postgresql", "photos"},
        {"postgresql://wall:secret@db.example/photos", false, {}, "", ""},
        {"postgresql://wall@db.example/", false, {}, "", ""},
        {"postgresql://wall@db.example/photos?options=-c%20x", false, {}, "", ""},
        {"", false, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        const auto l = DatabaseLocation::parse(QString::fromLatin1(c.text), &error);
        ASSERT_EQ(l.has_value(), c.accepted) << error.toStdString();
        if (!l)
            continue;
        EXPECT_EQ(l->kind, c.kind);
        if (c.kind == DatabaseLocation::Kind::Postgres) {
            EXPECT_EQ(l->host, QLatin1String(c.host));
            EXPECT_EQ(l->database, QLatin1String(c.database));
            EXPECT_FALSE(l->describe().contains(u"secret"));
        }
    }
}

WALL_ON_EVERY_BACKEND(StoreTest);

} // namespace
} // namespace ember::wall::test
