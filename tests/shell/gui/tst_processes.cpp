// Behaviour that ends or spans processes: the fatal error handler, the single-instance guard and
// the end of the program by a termination signal. The test binary starts copies of itself in a
// probe mode ("--probe-..."), which run the real application object, handler, guard or main
// window and report on stdout.
#include "link/link_port.h"
#include "link/qt_serial_transport.h"
#include "link/register_access.h"
#include "link/register_map.h"
#include "model/data_model.h"
#include "model/event_log.h"
#include "model/fatal_error.h"
#include "model/settings_file.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "model/ticks.h"
#include "model/user_interface.h"
#include "monitor/gui/keypad_window.h"
#include "monitor/keypad.h"
#include "monitor/line_sharing.h"
#include "shell/gui/end_signals.h"
#include "shell/gui/main_form.h"
#include "shell/gui/voradi_application.h"
#include "shell/single_instance.h"
#include "support/sim_drive.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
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

// The program's main window and keypad on the drive at tty: the keypad opened from the main
// window (modal), serial control ON (and the drive started when running), then "READY"; the
// program then runs until something ends it. Prints the event log at the end.
int RunKeypadEndProbe(const char* tty, bool running) {
    voradi::test::TempSettings settings;
    InitializeDataModel();
    Options.KeypadWarning = 0;
    TMainForm mainForm;
    InstallKeypadWindow(mainForm);
    InstallProgramEnd(mainForm);
    QtSerialTransport transport;
    AttachTransport(&transport);
    SerialSettings port;
    port.PortName = QString::fromLocal8Bit(tty);
    if (!OpenLinkPort(port)) return 3;
    LinkClock::Instance().SetWatchdogInterval(10);
    Link.IsOnline = 1;
    QTimer::singleShot(0, &mainForm, [&mainForm] { mainForm.Action(QStringLiteral("KeypadClick"))->trigger(); });
    QTimer steps;
    int step = 0;
    QObject::connect(&steps, &QTimer::timeout, [&] {
        Keypad& keypad = Keypad::Instance();
        // Between ticks only: inside one, a command may have left the queue and not gone out yet.
        if (Link.KeypadOpen == 0 || keypad.Requests().Any() || KeypadTickInProgress() || RequestInProgress())
            return;
        if (step == 0) {
            keypad.SerialOnClick();
            step = 1;
        } else if (step == 1 && keypad.Display().CSEQ) {
            if (running) keypad.RunKey();
            step = 2;
        } else if (step == 2 && (!running || keypad.DriveRunning)) {
            Say("READY");
            step = 3;
        }
    });
    steps.start(50);
    const int code = QApplication::exec();
    // The tool bars as the next start finds them in the settings file, written as the loop ended.
    QFile file(SettingsStore::FileName());
    const QVariantMap stored = file.open(QIODevice::ReadOnly) ? DecodeSettingsFile(file.readAll()) : QVariantMap();
    const bool restored =
        mainForm.restoreState(stored.value(QLatin1String(kKeyMainMenu) + QStringLiteral("/STATE")).toByteArray(), 1);
    std::printf("TOOLBARS %s\n", restored ? "restored" : "lost");
    for (const QString& line : voradi::test::LogTexts())
        std::printf("LOG %s\n", qPrintable(line));
    std::fflush(stdout);
    AttachTransport(nullptr);
    return code;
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
    if (mode == "--probe-keypad-end") return RunKeypadEndProbe(argv[2], QByteArray(argv[3]) == "running");
    // The start-up of the program's main(): the guard decides; a later start hands over its
    // command line (the arguments after the folder) and ends with RunSecondStart's code.
    // "--probe-hold-lock" holds the lock without ever answering.
    if (mode == "--probe-instance" || mode == "--probe-hold-lock" || mode == "--probe-start") {
        SingleInstanceGuard guard(QString::fromLocal8Bit(argv[2]));
        QStringList parameters = QApplication::arguments().mid(3);
        switch (guard.TryBecomePrimary()) {
        case SingleInstanceGuard::Role::Secondary: {
            const int code = RunSecondStart(guard, parameters);
            Say(code == 0 ? "secondary sent" : "secondary failed");
            return code;
        }
        case SingleInstanceGuard::Role::Unguarded:
            ReportUnguardedStart(guard);
            Say("unguarded");
            return 0;
        case SingleInstanceGuard::Role::Primary:
            break;
        }
        if (mode == "--probe-instance") guard.Listen();
        Say("primary");
        if (mode == "--probe-start") return 0;
        QObject::connect(&guard, &SingleInstanceGuard::ActivateRequested, [] {
            Say("activated");
            QCoreApplication::exit(0);
        });
        QObject::connect(&guard, &SingleInstanceGuard::OpenRequested, [](const QString& path) {
            std::printf("open [%s]\n", path.toUtf8().constData());
            std::fflush(stdout);
        });
        QTimer::singleShot(60000, [] { QCoreApplication::exit(2); });
        return QApplication::exec();
    }
    return 64;
}

struct Result {
    int code = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
};

Result Run(const QStringList& args, const QString& workingDirectory = {}) {
    QProcess p;
    if (!workingDirectory.isEmpty()) p.setWorkingDirectory(workingDirectory);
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

    void secondStartHandsOverItsFileAndTheFirstAnswers() {
        QTemporaryDir dir;
        QTemporaryDir work;
        QProcess first;
        first.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--probe-instance"), dir.path()});
        QVERIFY(WaitForLine(first, QStringLiteral("primary")));

        // Anything but a whole request is dropped without an answer: no end mark, a relative path,
        // more after the end mark, too long, not UTF-8.
        SingleInstanceGuard probe(dir.path());
        for (const QByteArray& junk :
             {QByteArray("hello"), QByteArray("hello\0", 6), QByteArray("activate now\0", 13),
              QByteArray("activate\0x", 10), QByteArray(kMaxRequestBytes + 1, 'a'),
              QByteArray("rel/p.NL5\0", 10), QByteArray("/tmp/\xff\xfe.NL5\0", 12)}) {
            QLocalSocket s;
            s.connectToServer(probe.SocketPath());
            QVERIFY(s.waitForConnected(5000));
            s.write(junk);
            s.waitForBytesWritten(5000);
            if (s.state() == QLocalSocket::ConnectedState) s.waitForDisconnected(5000);
            QVERIFY2(s.readAll().isEmpty(), junk.left(20).constData());
        }

        // A file named by two parameters relative to the second start's folder (a path with a
        // blank) arrives as one full path; the second start ends with 0 after the answer.
        const Result second = Run({QStringLiteral("--probe-instance"), dir.path(), QStringLiteral("my"),
                                   QStringLiteral("project.NL5")},
                                  work.path());
        QCOMPARE(second.code, 0);
        QVERIFY2(second.out.contains(QStringLiteral("secondary sent")), qPrintable(second.out));
        QVERIFY(
            WaitForLine(first, QStringLiteral("open [") + work.path() + QStringLiteral("/my project.NL5]")));
        const QString accented = work.path() + QStringLiteral("/\u00dcbersicht 2.NL5");
        QCOMPARE(Run({QStringLiteral("--probe-instance"), dir.path(), accented}).code, 0);
        QVERIFY(WaitForLine(first, QStringLiteral("open [") + accented + ']'));

        // Without a file the running copy only comes to the front.
        const Result third = Run({QStringLiteral("--probe-instance"), dir.path()});
        QCOMPARE(third.code, 0);
        QVERIFY(first.waitForFinished(20000));
        QCOMPARE(first.exitCode(), 0);
        QVERIFY(QString::fromLocal8Bit(first.readAllStandardOutput()).contains(QStringLiteral("activated")));

        // The first copy is gone: the next start is the only one again.
        QProcess next;
        next.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe-instance"), dir.path()});
        QVERIFY(WaitForLine(next, QStringLiteral("primary")));
        next.kill();
        next.waitForFinished();
    }

    void secondStartSaysWhyWhenTheRunningCopyDoesNotAnswer() {
        QTemporaryDir dir;
        QProcess silent; // holds the lock, never listens
        silent.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--probe-hold-lock"), dir.path()});
        QVERIFY(WaitForLine(silent, QStringLiteral("primary")));
        const QString file = dir.path() + QStringLiteral("/p.NL5");
        const Result second = Run({QStringLiteral("--probe-instance"), dir.path(), file});
        QCOMPARE(second.status, QProcess::NormalExit);
        QCOMPARE(second.code, 1);
        QVERIFY2(second.out.contains(
                     QStringLiteral("BOX 3: VO Radi is already running but did not take this request: ")),
                 qPrintable(second.out));
        QVERIFY2(second.out.contains(QStringLiteral("\rThe file was not opened: ") + file),
                 qPrintable(second.out));
        QVERIFY(second.out.contains(QStringLiteral("secondary failed")));
        silent.kill();
        silent.waitForFinished();
    }

    void staleAndBrokenLocksAreTakenOver_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"empty", "garbage", "unreadable", "ended process", "other program",
                                 "other program named like this one"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void staleAndBrokenLocksAreTakenOver() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        SingleInstanceGuard paths(dir.path());
        // A lock file as QLockFile writes it: process, program, host, machine and boot ids.
        auto lockFor = [](qint64 pid, const QString& program) {
            return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' +
                   QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
                   QSysInfo::bootUniqueId() + '\n';
        };
        QProcess other; // a live process of another program
        QByteArray contents;
        if (kind == QLatin1String("garbage") || kind == QLatin1String("unreadable")) {
            contents = "not a lock\n\x01\x02";
        } else if (kind == QLatin1String("ended process")) {
            QProcess ended;
            ended.start(QStringLiteral("true"), {});
            QVERIFY(ended.waitForStarted(10000));
            const qint64 pid = ended.processId();
            QVERIFY(ended.waitForFinished(10000));
            contents = lockFor(pid, QStringLiteral("true"));
        } else if (kind.startsWith(QLatin1String("other program"))) {
            other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(other.waitForStarted(10000));
            const QString name = kind.endsWith(QLatin1String("this one"))
                                     ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                     : QStringLiteral("sleep");
            contents = lockFor(other.processId(), name);
        }
        {
            QFile lock(paths.LockPath());
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(contents);
        }
        if (kind == QLatin1String("unreadable"))
            QFile::setPermissions(paths.LockPath(), QFileDevice::Permissions());
        const Result r = Run({QStringLiteral("--probe-start"), dir.path()});
        if (other.state() != QProcess::NotRunning) {
            other.kill();
            other.waitForFinished();
        }
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(QStringLiteral("primary")), qPrintable(r.out));
        QVERIFY2(!r.out.contains(QStringLiteral("BOX")), qPrintable(r.out));
    }

    // SIGTERM or SIGHUP with the keypad open (a modal window) and serial control ON: the drive gets its own
    // Sn-08 back (a running drive is stopped first, nobody is asked), the log notes the signal,
    // and the program ends with status 0.
    void terminationSignalGivesSerialControlBackAndEndsWithZero_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("signal");
        QTest::newRow("drive stopped, SIGTERM") << false << int(SIGTERM);
        QTest::newRow("drive running, SIGTERM") << true << int(SIGTERM);
        QTest::newRow("drive running, SIGHUP") << true << int(SIGHUP);
    }

    void terminationSignalGivesSerialControlBackAndEndsWithZero() {
        QFETCH(bool, running);
        QFETCH(int, signal);
        constexpr uint16_t local = 0x0007;
        voradi::test::SimDrive drive;
        drive.AddStation(1);
        drive.SetRegister(1, RegCommSelection, local);
        QProcess program;
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--probe-keypad-end"), drive.SlavePath(),
                       QLatin1String(running ? "running" : "stopped")});
        QVERIFY(WaitForLine(program, QStringLiteral("READY")));
        QCOMPARE(drive.Register(1, RegCommSelection), uint16_t(local & ~0x0003));
        QCOMPARE(StatusRunning(drive.Register(1, RegStatus)), running);
        ::kill(static_cast<pid_t>(program.processId()), signal);
        QVERIFY(program.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(drive.Register(1, RegCommSelection), local);
        QVERIFY(!StatusRunning(drive.Register(1, RegStatus)));
        QVERIFY2(!out.contains(QStringLiteral("BOX")), qPrintable(out)); // nothing asked
        const QString name = QLatin1String(signal == SIGTERM ? "SIGTERM" : "SIGHUP");
        QVERIFY2(out.contains(QStringLiteral("LOG Program ending on signal ") + name), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("LOG Keypad: Serial control turned OFF, address: 1")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("LOG Keypad STOP command, address: 1\nLOG Keypad: Serial control turned OFF")) ==
                     running,
                 qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("TOOLBARS restored")), qPrintable(out)); // saved as the end wrote them
    }

    void aLockThatCannotBeMadeIsReportedAndTheProgramStarts() {
        QTemporaryDir dir;
        // The folder cannot be made (a file stands where it would be).
        const QString blocker = dir.path() + QStringLiteral("/file");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        Result r = Run({QStringLiteral("--probe-start"), blocker + QStringLiteral("/runtime")});
        QCOMPARE(r.code, 0);
        QVERIFY2(
            r.out.contains(QStringLiteral("BOX 2: VO Radi cannot make sure that only one copy of it runs: "
                                          "the folder cannot be made: ")),
            qPrintable(r.out));
        QVERIFY(r.out.contains(QStringLiteral("The program starts all the same")));
        QVERIFY(r.out.contains(QStringLiteral("unguarded")));

        // Something that is no file and cannot be removed stands where the lock would be.
        SingleInstanceGuard paths(dir.path());
        QVERIFY(QDir().mkpath(paths.LockPath()));
        r = Run({QStringLiteral("--probe-start"), dir.path()});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(QStringLiteral("the lock file cannot be made: ") + paths.LockPath()),
                 qPrintable(r.out));
        QVERIFY(r.out.contains(QStringLiteral("unguarded")));
    }
};

int main(int argc, char** argv) {
    if (argc >= 2 && QByteArray(argv[1]).startsWith("--probe")) return RunProbe(argc, argv);
    QApplication app(argc, argv);
    TstProcesses test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_processes.moc"
