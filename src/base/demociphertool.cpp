// korva_demo_cipher <input> <output>: enciphers a demo script for the program's resources.
#include "DemoCipher.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

// Exit status is 2 for a wrong argument count, 1 for a file that cannot be read or written, and 0
// on success.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: korva_demo_cipher <input> <output>\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "korva_demo_cipher: cannot read %s\n", argv[1]);
        return 1;
    }
    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    // QSaveFile replaces the output only on commit, so a failed run leaves an existing output file
    // as it was.
    if (!output.open(QIODevice::WriteOnly) || output.write(ApplyDemoCipher(input.readAll())) < 0 || !output.commit()) {
        std::fprintf(stderr, "korva_demo_cipher: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
