#pragma once

#include <QtGlobal>

// Why a file operation failed. The numbers below 1000 are the ones the Disk
// Error box knows a message for (and 0 for a failure it stays silent about);
// the others are failures of our own that the file commands word themselves.
enum class FailureCode : qint16 {
    None = 0,
    BadFileName = 52,
    CannotOpen = 54,
    AlreadyOpen = 55,
    DeviceIO = 57,
    FileExists = 58,
    DiskFull = 61,
    DamagedFile = 62,
    IllegalName = 64,
    DeviceUnavailable = 68,
    DiskNotReady = 71,
    PathNotFound = 76,
    TooManyWords = 1001,       // a word file of more than maxWords records
    Unrepresentable = 1002,    // a text the word file cannot hold
    MergeTooLarge = 1003,      // the list in memory and the file together pass the limit
    NotAFile = 1004,           // a pipe, a device or another special file
    FileTooLarge = 1005,       // larger than any word file can sensibly be
    OldContentsNotKept = 1006, // no copy of the old contents for writing in place: nothing written
    ListTooLarge = 1007,       // the list would make a file larger than a word file may be
};
