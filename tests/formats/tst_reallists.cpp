#include "TestData.h"
#include "formats/EntryCollector.h"
#include "formats/Import.h"
#include "model/LanguageNames.h"
#include "wordfile/Utf8Text.h"
#include "wordfile/WordFile.h"

#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

// Real KVTML lists, written by other people in many scripts (Debian's
// kdeedu-kvtml-data), imported whole: every word of the first six languages
// comes in unchanged but fitted to a line, nothing is lost for its script,
// and the list saves and loads again as it was.
namespace {

const QString listsFolder = QStringLiteral("/usr/share/apps/kvtml");

// The words of a KVTML 2 file as an XML reader of its own finds them: the
// <text> of each <translation> whose id is one of the six a list keeps, in
// the entries that do not start on one of the lines `skipped`. A word file
// holds no double quote, so none is looked for.
QStringList wordsOf(const QByteArray& bytes, const QSet<qint64>& skipped)
{
    QStringList words;
    QXmlStreamReader xml(bytes);
    bool keptEntry = true;
    int keptTranslation = 0; // the depth of a kept <translation>, or 0
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"entry") {
            keptEntry = !skipped.contains(xml.lineNumber());
        } else if (xml.isStartElement() && xml.name() == u"translation") {
            bool number = false;
            const int id = xml.attributes().value(QLatin1String("id")).toInt(&number);
            keptTranslation = keptEntry && number && id >= 0 && id < 6 ? 1 : 0;
        } else if (xml.isStartElement() && keptTranslation > 0) {
            ++keptTranslation;
            if (keptTranslation == 2 && xml.name() == u"text")
                words << fittedText(xml.readElementText(QXmlStreamReader::IncludeChildElements)
                                        .remove(QLatin1Char('"')),
                                    TextShape::OneLine);
            if (xml.isEndElement())
                --keptTranslation;
        } else if (xml.isEndElement() && keptTranslation > 0) {
            --keptTranslation;
        }
    }
    words.removeAll(QString());
    return words;
}

bool holdsWord(const QSet<QString>& texts, const QList<WordEntry>& entries, const QString& word)
{
    if (texts.contains(word))
        return true;
    // A language given twice in one entry keeps both words, joined by "; ".
    for (const WordEntry& entry : entries) {
        for (int field = 0; field < WordEntry::textCount - 1; ++field) {
            if (entry.text(field).split(QStringLiteral("; ")).contains(word))
                return true;
        }
    }
    return false;
}

} // namespace

class TestRealLists : public QObject {
    Q_OBJECT

private slots:
    void importedWhole_data()
    {
        QTest::addColumn<QString>("path");
        QDirIterator lists(listsFolder, {QStringLiteral("*.kvtml")}, QDir::Files,
                           QDirIterator::Subdirectories);
        QStringList paths;
        while (lists.hasNext())
            paths << lists.next();
        if (paths.isEmpty())
            SKIP_UNLESS_CI(QStringLiteral("no KVTML lists in %1 (package kdeedu-kvtml-data)")
                               .arg(listsFolder));
        paths.sort();
        for (const QString& path : paths)
            QTest::newRow(qPrintable(path.mid(listsFolder.size() + 1))) << path;
    }

    void importedWhole()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const ImportResult result = importFile(path);
        if (!result.ok()) {
            // Declared as UTF-8 and written in another encoding: refused, as
            // any XML reader refuses it, with the place named.
            QVERIFY(!isStrictUtf8(bytes));
            QCOMPARE(result.reason, QStringLiteral("the text is not valid UTF-8"));
            return;
        }
        QSet<qint64> unreadable;
        for (const ImportLoss& loss : result.losses) {
            QVERIFY2(loss.kind != ImportLoss::Kind::UnstorableRow,
                     qPrintable(QStringLiteral("a row skipped at line %1").arg(loss.line)));
            if (loss.kind == ImportLoss::Kind::UnreadableRow)
                unreadable.insert(loss.line);
        }

        QSet<QString> texts;
        for (const WordEntry& entry : result.entries) {
            for (int field = 0; field < WordEntry::textCount - 1; ++field)
                texts.insert(entry.text(field));
        }
        if (bytes.contains("<kvtml version=\"2"))
            for (const QString& word : wordsOf(bytes, unreadable))
                QVERIFY2(holdsWord(texts, result.entries, word), qPrintable(word));

        // Each language's locale, in whatever form the list writes it
        // ("sr@ijekavianlatin", "en_gb", "nds"), reads as its language, in
        // the script a POSIX modifier names, so sort and the column headers
        // follow it.
        for (const Language* language :
             {&result.languages.foreign, &result.languages.translations[0],
              &result.languages.translations[1], &result.languages.translations[2],
              &result.languages.translations[3], &result.languages.translations[4]}) {
            if (language->locale.isEmpty())
                continue;
            const QLocale locale = localeOfTag(language->locale);
            QVERIFY2(locale.language() != QLocale::C, qPrintable(language->locale));
            const QString tag = language->locale.toLower();
            QVERIFY2(tag.startsWith(QLocale::languageToCode(locale.language())),
                     qPrintable(language->locale));
            if (tag.contains(QLatin1String("latin")))
                QCOMPARE(locale.script(), QLocale::LatinScript);
        }

        QByteArray saved;
        QVERIFY(encodeWordFile(result.entries, allEntries, saved).ok());
        QList<WordEntry> loaded;
        QVERIFY(decodeWordFile(saved, loaded).ok());
        QCOMPARE(loaded, result.entries);
    }
};

QTEST_APPLESS_MAIN(TestRealLists)
#include "tst_reallists.moc"
