#pragma once

#include "FailureCode.h"

#include <QByteArray>
#include <QString>

// Replaces the file at `path` with `bytes` so that, whatever fails, the file
// is either the old one byte for byte or the new one whole. Keeps the old
// file's permissions; through a symbolic link it replaces the link's target.
// The program ignores SIGXFSZ, so a file size limit shows here as a failed
// write (EFBIG) instead of ending the program.
FailureCode saveFileAtomically(const QString& path, const QByteArray& bytes);
