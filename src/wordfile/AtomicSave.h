#pragma once

#include "FailureCode.h"

#include <QByteArray>
#include <QString>

// Replaces the file at `path` with `bytes` so that, whatever fails, the file
// is either the old one byte for byte or the new one whole. Keeps the old
// file's permissions; through a symbolic link it replaces the link's target.
FailureCode saveFileAtomically(const QString& path, const QByteArray& bytes);
