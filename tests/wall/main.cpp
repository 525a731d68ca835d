// The photo wall's tests run in one program per database so that one
// PostgreSQL cluster serves all of its tests; the cluster is stopped when the
// tests end.

#include "WallHarness.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

class StopPostgres final : public ::testing::Environment {
public:
    void TearDown() override { ember::wall::test::PostgresCluster::stopShared(); }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new StopPostgres);
    return RUN_ALL_TESTS();
}
