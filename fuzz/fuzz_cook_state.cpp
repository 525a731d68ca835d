// The stored cook read from a file of any content.
//
// Promises: the reader either gives a cook or says why not; a cook it gives
// holds at most six positions, each once, each a piece of the catalogue at a
// side its kind has, with an end only while its side counts; and the cook
// written again reads back as itself, in the same bytes a second time.

#include "FuzzSupport.h"

#include "catalogue/Catalogue.h"
#include "grill/CookState.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    using namespace ember::fuzz;
    static const Catalogue catalogue =
        Catalogue::load(QStringLiteral(EMBER_ASSETS_DIR "/catalogue.json"));
    const CookStateRead read = readCookState(bytesOf(data, size), catalogue);
    if (!read.state) {
        check(!read.problem.isEmpty(), "a file that is refused is said why");
        return 0;
    }
    const CookState& state = *read.state;
    check(state.positions.size() <= 6, "a cook holds six positions at most");
    std::array<bool, 6> seen{};
    for (const SavedPosition& p : state.positions) {
        check(p.position >= 1 && p.position <= 6, "a position is numbered 1 to 6");
        check(!seen.at(size_t(p.position - 1)), "a position is there once");
        seen.at(size_t(p.position - 1)) = true;
        check(p.piece && catalogue.pieceByIcon(p.piece->icon) == p.piece,
              "a piece is the catalogue's own");
        const int sides = catalogue.kind(p.piece->kind).sides;
        check(p.side >= 0 && p.side <= sides, "a side is one its kind has");
        check(p.endsAt.has_value() == (p.banner == BannerState::Counting),
              "only a counting side has an end");
        check(p.doneness.has_value() == (p.piece->kind == MeatKind::Steak),
              "a steak, and only a steak, has a doneness");
    }
    const QByteArray written = writeCookState(state);
    const CookStateRead back = readCookState(written, catalogue);
    check(back.state.has_value(), "a cook written reads back", back.problem);
    check(*back.state == state, "a cook written reads back as itself", QString::fromUtf8(written));
    check(writeCookState(*back.state) == written, "a cook is written in the same bytes again");
    return 0;
}
