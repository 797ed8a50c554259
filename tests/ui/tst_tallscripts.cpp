/*
 * Tests TallScriptsCache, which keeps the measured shapes of each font in a JSON file between
 * runs, keyed by a set-up fingerprint and a sample count. It also tests fingerprintOfFiles, which
 * builds that fingerprint. The file is written by one cache and read by a later one. A whole file
 * is dropped when it cannot be read or holds any bad entry, and the next store then replaces it.
 * Each test works in its own temporary folder, so no run sees another's file.
 */
#include "ui/toolkit/TallScriptsCache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

// The shapes of the tall scripts kept between runs: read back as they were
// stored, on the same font set-up only, and never from a damaged file.

namespace {

// Figures with many digits, and a whole number, check that values come back just as they were
// stored.
const QList<SampleShape> twoShapes{{1.25, 0.5, 1.8125}, {0.9999999999, 0.123456789012345, 2}};

// QVERIFY returns only from this helper on failure; the test is still marked failed, but its
// caller goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestTallScripts : public QObject {
    Q_OBJECT

private slots:
    void shapesAreKeptBetweenRuns()
    {
        const QTemporaryDir dir;
        // The cache folder does not exist yet, so storing must create it.
        const QString path = dir.filePath(QStringLiteral("cache/tall.json")); // folder made
        {
            TallScriptsCache first(path, "set-up", 2);
            QVERIFY(!first.find(QStringLiteral("Sans,64")));
            first.store(QStringLiteral("Sans,64"), twoShapes);
            first.store(QStringLiteral("Serif,64"), {twoShapes[1], twoShapes[0]});
        }
        const TallScriptsCache next(path, "set-up", 2);
        QVERIFY(next.find(QStringLiteral("Sans,64")) == twoShapes);
        QVERIFY(next.find(QStringLiteral("Serif,64")) ==
                (QList<SampleShape>{twoShapes[1], twoShapes[0]}));
        // A font that was never stored is not found, even when others are.
        QVERIFY(!next.find(QStringLiteral("Mono,64")));
        // Another font set-up does not read them.
        QVERIFY(!TallScriptsCache(path, "other set-up", 2).find(QStringLiteral("Sans,64")));
        // Nor does a program with other samples.
        QVERIFY(!TallScriptsCache(path, "set-up", 3).find(QStringLiteral("Sans,64")));
    }

    void damagedFileIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // With a sample count of 2, each font needs six figures: two shapes of three. Each row
        // below breaks this file in exactly one way.
        const QByteArray good =
            R"({"fingerprint":"set-up","fonts":{"Sans,64":[1,0.5,1.5,1,0.5,1.5]}})";
        QTest::newRow("empty") << QByteArray();
        // The length is given so the leading zero byte is kept instead of ending the string.
        QTest::newRow("not JSON") << QByteArray("\x00\xff garbage", 10);
        QTest::newRow("cut off") << good.left(good.size() / 2);
        QTest::newRow("a list, not an object") << QByteArray("[1,2,3]");
        QTest::newRow("no fingerprint")
            << QByteArray(R"({"fonts":{"Sans,64":[1,0.5,1.5,1,0.5,1.5]}})");
        QTest::newRow("too few figures")
            << QByteArray(R"({"fingerprint":"set-up","fonts":{"Sans,64":[1,0.5,1.5,1,0.5]}})");
        QTest::newRow("a figure not a number")
            << QByteArray(R"({"fingerprint":"set-up","fonts":{"Sans,64":[1,"x",1.5,1,0.5,1.5]}})");
        QTest::newRow("a negative figure")
            << QByteArray(R"({"fingerprint":"set-up","fonts":{"Sans,64":[1,-0.5,1.5,1,0.5,1.5]}})");
        // A positive figure is still rejected when it is far too large.
        QTest::newRow("a figure far too large")
            << QByteArray(R"({"fingerprint":"set-up","fonts":{"Sans,64":[1,0.5,1e9,1,0.5,1.5]}})");
        // One bad font spoils the whole file, so the good Sans entry is not found either.
        QTest::newRow("one font good, another damaged")
            << QByteArray(R"({"fingerprint":"set-up","fonts":{"Sans,64":[1,0.5,1.5,1,0.5,1.5],)"
                          R"("Serif,64":[1,0.5]}})");
    }

    void damagedFileIsIgnored()
    {
        QFETCH(QByteArray, contents);
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tall.json"));
        writeFile(path, contents);
        TallScriptsCache cache(path, "set-up", 2);
        QVERIFY(!cache.find(QStringLiteral("Sans,64")));
        // What is measured next takes its place.
        cache.store(QStringLiteral("Sans,64"), twoShapes);
        // A fresh cache reads what was stored, so the damaged file was replaced rather than left
        // in the way.
        QVERIFY(TallScriptsCache(path, "set-up", 2).find(QStringLiteral("Sans,64")) == twoShapes);
    }

    // Fonts installed or removed change the time of their folder; a changed
    // configuration file its time or size. Either makes another set-up.
    void fingerprintFollowsFontsAndConfiguration()
    {
        namespace fs = std::filesystem;
        const QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("fonts.conf"));
        const QString fonts = dir.filePath(QStringLiteral("fonts"));
        writeFile(config, "<fontconfig/>");
        QVERIFY(QDir().mkpath(fonts));
        const auto fingerprint = [&] { return fingerprintOfFiles({config}, {fonts}); };
        const QByteArray before = fingerprint();
        // Asking twice with nothing changed gives the same fingerprint.
        QCOMPARE(fingerprint(), before);

        writeFile(fonts + QStringLiteral("/new.ttf"), "font");
        const fs::path folder = QFile::encodeName(fonts).toStdString();
        // Pushing the folder time two seconds ahead makes the change show even when adding the
        // file falls within the same second.
        fs::last_write_time(folder, fs::last_write_time(folder) + std::chrono::seconds(2));
        const QByteArray withFont = fingerprint();
        QVERIFY(withFont != before);

        // The new text is longer, so the size differs even if the time does not.
        writeFile(config, "<fontconfig><dir>/elsewhere</dir></fontconfig>");
        QVERIFY(fingerprint() != withFont);

        // A folder or file that went away counts as a change too.
        QVERIFY(fingerprintOfFiles({config}, {fonts, dir.filePath(QStringLiteral("gone"))}) !=
                fingerprint());
    }
};

// The _data slot feeds each of its rows to damagedFileIsIgnored as a separate run.
QTEST_MAIN(TestTallScripts)
#include "tst_tallscripts.moc"
