// Runs one fuzz check over every file of the folders given, so that the seed
// corpus and every input that ever broke a check are tried in each test run.
// Usage: fuzz_replay reader|roundtrip|kvtml|delimited|export FOLDER...
#include "FuzzTargets.h"

#include <QDirIterator>
#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s reader|roundtrip|kvtml|delimited|export FOLDER...\n",
                     argv[0]);
        return 2;
    }
    void (*check)(const uint8_t*, size_t) = nullptr;
    if (std::strcmp(argv[1], "reader") == 0)
        check = fuzzReader;
    else if (std::strcmp(argv[1], "roundtrip") == 0)
        check = fuzzRoundTrip;
    else if (std::strcmp(argv[1], "kvtml") == 0)
        check = fuzzKvtml;
    else if (std::strcmp(argv[1], "delimited") == 0)
        check = fuzzDelimited;
    else if (std::strcmp(argv[1], "export") == 0)
        check = fuzzExport;
    else
        return 2;

    int inputs = 0;
    for (int i = 2; i < argc; ++i) {
        QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                return 1;
            const QByteArray bytes = file.readAll();
            check(reinterpret_cast<const uint8_t*>(bytes.constData()),
                  static_cast<size_t>(bytes.size()));
            ++inputs;
        }
    }
    std::printf("%d inputs replayed without a finding\n", inputs);
    return inputs > 0 ? 0 : 1;
}
