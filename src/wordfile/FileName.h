#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names are bytes. Qt reads them as UTF-8, which turns a name in
// another encoding (Latin-1 from an old archive) into another name. These
// keep every byte: a byte that is not part of valid UTF-8 is held in the
// text as the lone surrogate U+DC80..U+DCFF, and turned back into that byte.
// Every path the program opens, stats or writes goes through them.
QString fileNameFromBytes(QByteArrayView bytes);
QByteArray fileNameBytes(const QString& name);

// The name for showing: each held byte as the replacement character.
QString displayedFileName(const QString& name);

// `name` as an absolute path: a relative one counts from the current folder.
QString absoluteFileName(const QString& name);

// Whether two names reach the same file, also through a symbolic or hard
// link or another spelling of the path. False when either is empty or
// missing.
bool sameFile(const QString& a, const QString& b);
