// Behaviour that ends or spans processes: the fatal error handler and the single-instance guard.
// The test binary starts copies of itself in a probe mode ("--probe-..."), which run the real
// application object, handler and guard and report on stdout.
#include "model/fatal_error.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "shell/gui/voradi_application.h"
#include "shell/single_instance.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

using namespace voradi;

namespace {

// Prints every box to stdout and presses its first button.
class PrintingUi final : public UserInterface {
public:
    Answer Message(BoxKind kind, const QString& text, Buttons) override {
        std::printf("BOX %d: %s\n", static_cast<int>(kind), qPrintable(text));
        std::printf("RUNNING %d\n", Link.ApplicationRunning);
        std::fflush(stdout);
        return Answer::Ok;
    }
    void Beep() override {}
    [[noreturn]] void Fatal(const QString& text) override { FatalExceptionHandler(text); }
    CommErrorChoice CommError(const QString&, bool) override { return CommErrorChoice::Abort; }
    bool EditProjectInformation(bool) override { return false; }
};

void Say(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

int RunProbe(int argc, char** argv) {
    const QByteArray mode = argv[1];
    VoradiApplication app(argc, argv);
    InstallTerminateHandler();
    PrintingUi ui;
    SetUserInterface(&ui);
    Link.ApplicationRunning = 1;
    if (mode == "--probe-fatal-event") {
        InstallFatalExceptionHandler(QString::fromLocal8Bit(argv[2]));
        QTimer::singleShot(0, [] { throw std::runtime_error("Access violation"); });
        QApplication::exec();
        Say("NOT REACHED");
        return 0;
    }
    if (mode == "--probe-fatal-terminate") {
        throw std::logic_error("escaped");
    }
    if (mode == "--probe-instance") {
        SingleInstanceGuard guard(QString::fromLocal8Bit(argv[2]));
        if (!guard.TryBecomePrimary()) {
            Say(guard.ActivateRunningCopy() ? "secondary sent" : "secondary failed");
            return 0;
        }
        Say("primary");
        QObject::connect(&guard, &SingleInstanceGuard::ActivateRequested, [] {
            Say("activated");
            QCoreApplication::exit(0);
        });
        QTimer::singleShot(30000, [] { QCoreApplication::exit(2); });
        return QApplication::exec();
    }
    return 64;
}

struct Result {
    int code = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
};

Result Run(const QStringList& args) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), args);
    Result r;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
    }
    r.code = p.exitCode();
    r.status = p.exitStatus();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return r;
}

bool WaitForLine(QProcess& p, const QString& line) {
    QString seen;
    for (int i = 0; i < 300 && !seen.contains(line); ++i) {
        p.waitForReadyRead(100);
        seen += QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    return seen.contains(line);
}

} // namespace

class TstProcesses : public QObject {
    Q_OBJECT

private slots:
    void unhandledErrorInAHandlerShowsTheTextAndEndsTheProcess() {
        for (const QString& ending :
             {QStringLiteral(" Program Aborted!"), QStringLiteral(" Program Aborted !")}) {
            const Result r = Run({QStringLiteral("--probe-fatal-event"), ending});
            QCOMPARE(r.status, QProcess::NormalExit);
            QCOMPARE(r.code, kFatalExitCode);
            QVERIFY2(
                r.out.contains(QStringLiteral("BOX 3: EXCEPTION ERROR : Access violation") + ending + '\n'),
                qPrintable(r.out));
            QVERIFY(r.out.contains(QStringLiteral("RUNNING 0")));
            QVERIFY(!r.out.contains(QStringLiteral("NOT REACHED")));
        }
    }

    void errorEscapingEverythingEndsTheSameWay() {
        const Result r = Run({QStringLiteral("--probe-fatal-terminate")});
        QCOMPARE(r.status, QProcess::NormalExit);
        QCOMPARE(r.code, kFatalExitCode);
        QVERIFY2(r.out.contains(QStringLiteral("EXCEPTION ERROR : escaped Program Aborted!")),
                 qPrintable(r.out));
    }

    void secondCopyActivatesTheFirstAndEnds() {
        QTemporaryDir dir;
        QProcess first;
        first.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--probe-instance"), dir.path()});
        QVERIFY(WaitForLine(first, QStringLiteral("primary")));

        // Anything but the word is ignored.
        SingleInstanceGuard probe(dir.path());
        for (const QByteArray& junk :
             {QByteArray("hello"), QByteArray("activate now"), QByteArray(4096, 'a')}) {
            QLocalSocket s;
            s.connectToServer(probe.SocketPath());
            QVERIFY(s.waitForConnected(5000));
            s.write(junk);
            s.waitForBytesWritten(5000);
            s.disconnectFromServer();
        }
        QVERIFY(!first.waitForFinished(700));

        const Result second = Run({QStringLiteral("--probe-instance"), dir.path()});
        QCOMPARE(second.code, 0);
        QVERIFY2(second.out.contains(QStringLiteral("secondary sent")), qPrintable(second.out));
        QVERIFY(first.waitForFinished(20000));
        QCOMPARE(first.exitCode(), 0);
        QVERIFY(QString::fromLocal8Bit(first.readAllStandardOutput()).contains(QStringLiteral("activated")));

        // The first copy is gone: the next start is the only one again.
        QProcess third;
        third.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--probe-instance"), dir.path()});
        QVERIFY(WaitForLine(third, QStringLiteral("primary")));
        third.kill();
        third.waitForFinished();
    }
};

int main(int argc, char** argv) {
    if (argc >= 2 && QByteArray(argv[1]).startsWith("--probe")) return RunProbe(argc, argv);
    QApplication app(argc, argv);
    TstProcesses test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_processes.moc"
