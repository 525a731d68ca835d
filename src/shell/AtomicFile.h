#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace ember {

// The system calls an atomic write is made of. The app uses the real calls;
// a test overrides one of them to see that its failure is handled.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fdatasync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int fsync(int fd);
};

FileCalls& realFileCalls();

// Replaces the file at path with bytes so that, whatever happens, path holds
// either its old content or all of bytes: the bytes go to a temporary file
// beside it (".<name>.emberlord-tmp-<pid>-<random>"), which is synced, renamed
// over path, and then the folder is synced so that the rename survives a power
// cut. An existing file's permissions are kept.
//
// Returns an empty string when path holds the new bytes, and otherwise one
// sentence saying which step failed, why, and whether path was changed. A
// failed write leaves no temporary file behind.
// When given, errorNumber receives the errno of the step that failed (0 when
// none did), for a caller that tells a user why in a few words.
[[nodiscard]] QString writeFileAtomically(const QString& path, const QByteArray& bytes,
                                          FileCalls& calls = realFileCalls(),
                                          int* errorNumber = nullptr);

// Removes the temporary files that writeFileAtomically left beside path when
// its process died in the middle of a write. Only regular files whose name is
// exactly such a temporary name of path, made by a process that no longer
// runs, are removed; every other file is left alone.
void removeAbandonedTemporaries(const QString& path);

} // namespace ember
