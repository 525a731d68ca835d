#pragma once

// The shell side of the test harness: a board whose records live in the
// desktop record store. It sits beside the shell tests rather than in the
// shared support folder so that the core tests cannot reach a desktop header.

#include "Harness.h"

#include "shell/IniRecordStore.h"

namespace ember::test {

// A started board on fakes but with the desktop record store in a folder, as
// the app has it across restarts.
struct BoardOnDisk : TestRuntime {
    Fakes fakes;
    IniRecordStore store;
    Platform platform;
    GrillBoard board;
    explicit BoardOnDisk(const QString& dataDir)
        : store(dataDir, fakes.log), platform(fakes.withRecords(store)),
          board(platform, runtime, Settings{}) {
        board.shown();
    }
};

} // namespace ember::test
