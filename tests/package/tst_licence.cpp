// The licence is said alike in every place a user or a tool reads it: the
// licence text, the README, the package's copyright file, the metainfo, the
// manual page, --version and the About window's notice. Each names the GNU
// GPL, version 3 or any later version, and none the terms the program once
// had.
#include "ui/main/Form3.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

QString sourceFile(const QString& path)
{
    QFile file(QStringLiteral(LEXIPROBE_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(cannot read %1: %2)").arg(file.fileName(), file.errorString());
    return QString::fromUtf8(file.readAll());
}

QString versionOutput()
{
    QProcess program;
    program.start(QStringLiteral(LEXIPROBE_PROGRAM), {QStringLiteral("--version")});
    if (!program.waitForFinished(10000) || program.exitStatus() != QProcess::NormalExit ||
        program.exitCode() != 0)
        return QStringLiteral("(--version failed: %1)").arg(program.errorString());
    return QString::fromLocal8Bit(program.readAllStandardOutput());
}

QString aboutNotice()
{
    Form3 about;
    return about.Text1->toPlainText();
}

} // namespace

class TestLicence : public QObject {
    Q_OBJECT

private slots:
    void namesGpl3OrLater_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        // A line break of the source wraps the long sentences; \s+ takes it.
        const QString anyLater = QStringLiteral(
            R"(either\s+version\s+3\s+of\s+the\s+License,?\s+or\s+\(at\s+your\s+option\)\s+)"
            R"(any\s+later\s+version)");

        // The whole text, not a summary or another version.
        QTest::newRow("LICENSE") << sourceFile(QStringLiteral("LICENSE"))
                                 << QStringLiteral(R"(^\s*GNU GENERAL PUBLIC LICENSE\s+)"
                                                   R"(Version 3, 29 June 2007\n[\s\S]*)"
                                                   R"(END OF TERMS AND CONDITIONS)");
        QTest::newRow("README") << sourceFile(QStringLiteral("README.md"))
                                << QStringLiteral(
                                       R"(GNU\s+General\s+Public\s+License,\s+version\s+)"
                                       R"(3\s+or\s+any\s+later\s+version\s+)"
                                       R"(\(`GPL-3\.0-or-later`\)[\s\S]*\(LICENSE\))");
        // Machine-readable: every file under the licence whose text follows.
        QTest::newRow("copyright")
            << sourceFile(QStringLiteral("resources/copyright"))
            << QStringLiteral(R"(^Files: \*\nCopyright: [^\n]+\nLicense: GPL-3\+\n\n)"
                              R"(License: GPL-3\+\n [^\n]+\n [^\n]+GNU General Public )"
                              R"(License as published by\n the Free Software Foundation, )") +
                   anyLater + QStringLiteral(R"([\s\S]*/usr/share/common-licenses/GPL-3)");
        QTest::newRow("metainfo")
            << sourceFile(QStringLiteral("resources/io.github.lexiprobe.Lexiprobe.metainfo.xml"))
            << QStringLiteral("<project_license>GPL-3\\.0-or-later</project_license>");
        QTest::newRow("manual page")
            << sourceFile(QStringLiteral("resources/lexiprobe.1"))
            << QStringLiteral(R"(GNU General Public License\s+as\s+published\s+by\s+the\s+)"
                              R"(Free\s+Software\s+Foundation,\s+)") +
                   anyLater + QStringLiteral(R"(\s+\(GPL-3\.0-or-later\))");
        QTest::newRow("--version")
            << versionOutput()
            << QStringLiteral(R"(^Lexiprobe \S+\nCopyright \(C\) \d{4} [^\n]+\n)"
                              R"(License GPL-3\.0-or-later: GNU GPL version 3 or later )");
        QTest::newRow("About window")
            << aboutNotice()
            << QStringLiteral(
                   R"(free software: you may copy, share and change it under the GNU )"
                   R"(General Public License, version 3 or later \(GPL-3\.0-or-later\))");
    }

    void namesGpl3OrLater()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        const QRegularExpression expected(pattern, QRegularExpression::MultilineOption);
        QVERIFY2(expected.isValid(), qPrintable(expected.errorString()));
        QVERIFY2(expected.match(text).hasMatch(), qPrintable(text.left(2000)));
        // Nothing left of the terms before the licence was chosen.
        const QRegularExpression former(
            QStringLiteral("private use|no fee|LicenseRef|all rights reserved|still to be chosen"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch left = former.match(text);
        QVERIFY2(!left.hasMatch(), qPrintable(left.captured()));
    }
};

QTEST_MAIN(TestLicence)
#include "tst_licence.moc"
