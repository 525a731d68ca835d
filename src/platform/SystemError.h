#pragma once

#include <QString>

#include <cerrno>
#include <cstring>

namespace ember {

// What an errno value says, as the system words it, for a log line.
inline QString errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A signal that arrives during a call (the scene dump's SIGUSR1 among them)
// interrupts it without anything having been done; the call is made again.
// Not for close(2), which on Linux has closed the descriptor even then.
template <typename Call> auto retryInterrupted(Call call) {
    decltype(call()) result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

} // namespace ember
