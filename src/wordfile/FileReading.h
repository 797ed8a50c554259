#pragma once

#include "FailureCode.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The one way the program reads a file: a word file for Load, another
// program's list for Import, the start of a file named on the command line
// to tell which of the two it is, and a file a cut-off save left behind.
// Only a regular file (or a link to one) is read, never a pipe or a device,
// which could hold the window; a file larger than maxWordFileBytes is
// refused before it is read. The name is taken by its bytes (FileName.h),
// so a file whose name is not UTF-8 is read as any other.
struct FileContents {
    FailureCode code = FailureCode::None; // the code Load reports for the failure
    bool missing = false;                 // there is no file of that name (or no such folder)
    bool special = false;                 // the name is a folder, a pipe, a device or the like
    QByteArray bytes;
    // The file read, as the system knows it.
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;

    bool ok() const { return code == FailureCode::None; }
};

// The whole file, of at most maxWordFileBytes (FileTooLarge beyond).
FileContents readFileBytes(const QString& path);

// At most the first `most` bytes of the file, whatever its size.
FileContents readFileStart(const QString& path, qsizetype most);
