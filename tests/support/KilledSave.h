#pragma once

#include "wordfile/SafeSave.h"

#include <QByteArray>
#include <QString>

#include <sys/wait.h>
#include <unistd.h>

// Saves `bytes` over `path`, which must be saved in place (a file with
// another name), in a child process that is killed half way through its
// fourth write: after the record's header and its old and new contents, in
// the middle of the file. What a user's save cut off by a kill or a power
// cut leaves. True when the child was cut off there.
inline bool saveKilledHalfWay(const QString& path, const QByteArray& bytes)
{
    const pid_t child = ::fork();
    if (child == 0) {
        SaveCalls killed = SaveCalls::system();
        killed.write = [](int fd, const void* data, size_t size) -> ssize_t {
            static int writes = 0;
            if (++writes == 4) {
                (void)!::write(fd, data, size / 2);
                ::_exit(0);
            }
            return ::write(fd, data, size);
        };
        saveFileSafely(path, bytes, killed);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
