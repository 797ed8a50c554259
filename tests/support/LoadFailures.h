#pragma once

#include <QString>
#include <QTest>

// The columns `file` (a fixture's name) and `message` (the Disk Error text
// Load shows for it), and the rows of the files every Load fails on: one
// that is not there and one that is not a word file.
inline void addLoadFailureRows()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "gone.dat"
                                  << "That path doesn't exist.";
    QTest::newRow("damaged file") << "three-extra-line-end.dat"
                                  << "It seems that the content of the file is not that what it "
                                     "should be! Probably there is an '' or an ENTER too many! ";
}
