#pragma once

#include "FailureCode.h"

#include <QString>

// Maps what the operating system said about a failed file operation to the
// failure code whose message fits it.
FailureCode failureFromErrno(int error);

// A failed open of `path`: looks at the path first (a folder, a missing
// parent) because Qt does not always leave errno behind.
FailureCode failureOfOpen(const QString& path, int error);
