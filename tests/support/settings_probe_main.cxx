// settings_probe: the settings tests' second process (the settings are read once per process, so
// only another process shows what the file really holds).
//
//   settings_probe write FILE   stores every value of settings_cases.h in one event-loop turn and
//                               ends the loop in that turn: the file is written as the loop ends
//   settings_probe read FILE    prints "name<TAB>kind<TAB>hex" for each value it finds (kind t: a
//                               text, as UTF-16 code units; b: a byte array)
#include "model/settings_store.h"
#include "support/settings_cases.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include <unistd.h>

using namespace voradi;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    SettingsStore::SetFileName(QString::fromLocal8Bit(argv[2]));
    const SettingsStore store(QString::fromLatin1(kKeySetup));
    if (std::strcmp(argv[1], "write") == 0) {
        QTimer::singleShot(0, [] {
            SettingsStore writer(QString::fromLatin1(kKeySetup));
            for (const test::SettingsCase& c : test::SettingsCases()) {
                if (c.value.typeId() == QMetaType::QByteArray)
                    writer.WriteBytes(c.name, c.value.toByteArray());
                else
                    writer.WriteString(c.name, c.value.toString());
            }
            QCoreApplication::exit(0);
        });
        const int code = QCoreApplication::exec();
        ::_exit(code); // nothing after the event loop's end writes
    }
    if (std::strcmp(argv[1], "read") != 0) return 2;
    for (const test::SettingsCase& c : test::SettingsCases()) {
        if (!store.Contains(c.name)) continue;
        const bool bytes = c.value.typeId() == QMetaType::QByteArray;
        const QString text = store.ReadString(c.name);
        const QByteArray hex = bytes ? store.ReadBytes(c.name).toHex()
                                     : QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2).toHex();
        std::printf("%s\t%c\t%s\n", qPrintable(c.name), bytes ? 'b' : 't', hex.constData());
    }
    return 0;
}
