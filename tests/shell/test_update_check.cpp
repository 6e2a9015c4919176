// The update check against a local HTTPS server on 127.0.0.1: the server's certificate is made
// for the test run with openssl and trusted by the checker under test only.
#include "model/settings_store.h"
#include "shell/help_messages.h"
#include "shell/program_options.h"
#include "shell/update_check.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkProxy>
#include <QProcess>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <optional>

using namespace voradi;

namespace {

// File answers 200 with body; NotFound answers 404; Silent reads and never answers; CutBody
// announces 40 bytes more than it sends; RedirectToHttp points to plain http on the same port;
// RedirectToHttps gives a relative Location; Trickle sends headers and then drips bytes.
enum class Serve { File, NotFound, Silent, CutBody, RedirectToHttp, RedirectToHttps, Trickle };

// Wraps each accepted TCP connection in a server-side TLS socket with the test certificate, waits
// for a complete request head, and answers it according to mode.
class LocalHttpsServer : public QTcpServer {
public:
    LocalHttpsServer(const QSslCertificate& cert, const QSslKey& key) : cert_(cert), key_(key) {}

    // Read each time an answer is built; both redirect modes switch it back to File after one
    // answer, so the followed request gets the body.
    Serve mode = Serve::File;
    QByteArray body;
    // Counts complete request heads over all connections, which lets a test prove whether the
    // checker asked at all; tests reset it by hand.
    int requests = 0;

    // Uses the port chosen by listen(); the default path is the one the plain-http redirect points
    // to.
    QString Url(const QString& path = QStringLiteral("/voradi.txt")) const {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

protected:
    void incomingConnection(qintptr descriptor) override {
        // Parented to the server, so a socket that never disconnects is still freed with the
        // server.
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(cert_);
        socket->setPrivateKey(key_);
        // The server does not ask the client for a certificate; only the checker verifies.
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        // Shared so the buffer outlives this function inside the lambda, gathering a head that may
        // arrive over several readyRead signals.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            // Answers only once the blank line that ends the head has arrived; clearing then lets
            // a later request on the same connection start fresh.
            if (!request->contains("\r\n\r\n")) return;
            request->clear();
            ++requests;
            Answer(socket);
        });
        // Frees the socket after either side closes, including after the disconnect Answer asks
        // for.
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // Starts the TLS handshake; readyRead then delivers decrypted bytes.
        socket->startServerEncryption();
    }

private:
    void Answer(QSslSocket* socket) {
        QByteArray answer;
        switch (mode) {
        case Serve::File:
            answer = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            break;
        case Serve::NotFound:
            answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found";
            break;
        case Serve::Silent:
            return; // the request is read, never answered
        case Serve::Trickle: { // a whole answer promised, then one byte every 2 s
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1000\r\n"
                          "Connection: close\r\n\r\n");
            // Parented to the socket, so the drip stops and is freed with it; 1000 promised bytes
            // at one per 2 s would take about 2000 s.
            auto* drip = new QTimer(socket);
            connect(drip, &QTimer::timeout, socket, [socket] { socket->write("#"); });
            drip->start(2000);
            return;
        }
        case Serve::CutBody:
            // A 60-byte body is announced as 100, and the connection closes after 60, so the
            // client sees the transfer cut short.
            answer = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                     QByteArray::number(body.size() + 40) + "\r\nConnection: close\r\n\r\n" + body;
            break;
        case Serve::RedirectToHttp:
            answer = "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" + QByteArray::number(serverPort()) +
                     "/voradi.txt\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            mode = Serve::File; // a client that followed would get an answer
            break;
        case Serve::RedirectToHttps:
            // Resolved against the https address, this becomes /moved.txt on the same port, still
            // https.
            answer = "HTTP/1.1 302 Found\r\nLocation: /moved.txt\r\nContent-Length: 0\r\nConnection: "
                     "close\r\n\r\n";
            mode = Serve::File;
            break;
        }
        socket->write(answer);
        // Disconnects only when both the plain and the encrypted buffers are empty, so the answer
        // is not cut off before it has left.
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, [socket](qint64) {
            if (socket->bytesToWrite() == 0 && socket->encryptedBytesToWrite() == 0)
                socket->disconnectFromHost();
        });
    }

    QSslCertificate cert_;
    QSslKey key_;
};

// The certificate and key are made once per suite; each test gets a fresh server on a free port
// and a fresh checker.
class UpdateCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::EnsureApplication();
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); // 127.0.0.1, never through a proxy
        // Holds the key and certificate files; deleting it at teardown removes them.
        folder_ = new QTemporaryDir;
        const QString key = folder_->filePath(QStringLiteral("key.pem"));
        const QString cert = folder_->filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                                                  key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                                                  "-addext", "subjectAltName=IP:127.0.0.1,DNS:127.0.0.1"});
        openssl.waitForFinished(120000);
        QFile c(cert), k(key);
        // The PEM files are read only when openssl exited with 0 and both files open.
        if (openssl.exitCode() == 0 && c.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly)) {
            cert_ = new QSslCertificate(c.readAll(), QSsl::Pem);
            key_ = new QSslKey(k.readAll(), QSsl::Rsa, QSsl::Pem);
        }
    }
    // Pointers are nulled after deletion so nothing can reach freed objects.
    static void TearDownTestSuite() {
        delete cert_;
        delete key_;
        delete folder_;
        cert_ = nullptr;
        key_ = nullptr;
        folder_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(QSslSocket::supportsSsl()) << "no TLS backend";
        ASSERT_TRUE(cert_ && !cert_->isNull() && key_ && !key_->isNull())
            << "openssl could not make a certificate";
        server = std::make_unique<LocalHttpsServer>(*cert_, *key_);
        // Without a port, listen picks a free one on the loopback address.
        ASSERT_TRUE(server->listen(QHostAddress::LocalHost));
        // Trusts the test certificate in this checker only; a checker without it must refuse the
        // server.
        checker.AddCaCertificates({*cert_});
        checker.SetTimeout(60000); // generous: the answers come at once, only "no answer" waits
    }

    // Starts one check, verifies that a second Start is refused while the first runs, and pumps
    // events until Finished delivers a result or the guard runs out.
    UpdateResult Run(const QString& address) {
        std::optional<UpdateResult> result;
        // The lambda writes into a local by reference, so the connection is kept and removed
        // before returning; otherwise a later Finished would write into a dead variable.
        const auto connection =
            QObject::connect(&checker, &UpdateChecker::Finished, [&](const UpdateResult& r) { result = r; });
        EXPECT_TRUE(checker.Start(address));
        EXPECT_TRUE(checker.Running());
        EXPECT_FALSE(checker.Start(address)); // one check at a time
        QDeadlineTimer guard(120000);         // only against a hanging test
        while (!result && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QObject::disconnect(connection);
        EXPECT_FALSE(checker.Running());
        // When no result arrived, a default result is returned and the caller's outcome check
        // fails.
        return result.value_or(UpdateResult{});
    }

    static inline QTemporaryDir* folder_ = nullptr;
    static inline QSslCertificate* cert_ = nullptr;
    static inline QSslKey* key_ = nullptr;
    std::unique_ptr<LocalHttpsServer> server;
    UpdateChecker checker;
};

} // namespace

TEST_F(UpdateCheck, NewerAndSameVersion) {
    // Lines end in CRLF here and in LF below; both are accepted.
    server->body = "version=1.23.00\r\npage=https://example.org/voradi/download\r\n";
    UpdateResult r = Run(server->Url());
    EXPECT_EQ(r.outcome, UpdateOutcome::Newer);
    EXPECT_EQ(r.info.version, QStringLiteral("1.23.00"));
    EXPECT_EQ(r.info.page, QUrl(QStringLiteral("https://example.org/voradi/download")));

    // The expectations treat 1.22 as equal to the running version and 1.21.09 as older, and both
    // give Latest.
    server->body = "version=1.22\npage=https://example.org/voradi/download\n";
    EXPECT_EQ(Run(server->Url()).outcome, UpdateOutcome::Latest);
    server->body = "version=1.21.09\npage=https://example.org/voradi/download\n";
    EXPECT_EQ(Run(server->Url()).outcome, UpdateOutcome::Latest);

    // A page with no version line is refused.
    server->body = "<html><body>Welcome</body></html>";
    EXPECT_EQ(Run(server->Url()).outcome, UpdateOutcome::BadInformationFile);
    // Valid lines followed by filler three times kUpdateInfoMaxBytes long are refused for size,
    // although the lines themselves are good.
    server->body = "version=1.23\npage=https://example.org/\n" + QByteArray(3 * kUpdateInfoMaxBytes, '#');
    EXPECT_EQ(Run(server->Url()).outcome, UpdateOutcome::BadInformationFile);
}

TEST_F(UpdateCheck, ServerFaults) {
    server->mode = Serve::NotFound;
    // A 404 means the server answered but has no information file.
    EXPECT_EQ(Run(server->Url()).outcome, UpdateOutcome::NoInformationFile);

    server->body = "version=1.23.00\npage=https://example.org/voradi/download\n";
    server->mode = Serve::CutBody;
    EXPECT_EQ(Run(server->Url()).outcome, UpdateOutcome::ConnectionLost);

    server->mode = Serve::Silent;
    // A one-second timeout keeps the silent case short.
    checker.SetTimeout(1000);
    EXPECT_EQ(Run(server->Url()).outcome, UpdateOutcome::NoAnswer);

    // A server that keeps the line busy with one byte every 2 s never lets the transfer timeout
    // run out; the deadline ends the check all the same.
    server->mode = Serve::Trickle;
    checker.SetTimeout(60000);
    checker.SetDeadline(3000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Run(server->Url()).outcome, UpdateOutcome::NoAnswer);
    EXPECT_LT(clock.elapsed(), 3000 + 15000); // at the deadline, give or take a busy machine
    EXPECT_GE(clock.elapsed(), 2700); // a coarse timer may fire up to 5 % early

    // Nothing listens on the port any more.
    const QString gone = server->Url();
    server->close();
    EXPECT_EQ(Run(gone).outcome, UpdateOutcome::HostUnreachable);
}

TEST_F(UpdateCheck, OnlyHttpsIsSpoken) {
    server->body = "version=1.23.00\npage=https://example.org/voradi/download\n";
    server->mode = Serve::RedirectToHttp;
    // One request only: the redirect target was refused, not fetched.
    EXPECT_EQ(Run(server->Url()).outcome, UpdateOutcome::Insecure);
    EXPECT_EQ(server->requests, 1); // the plain http address was never asked

    server->mode = Serve::RedirectToHttps; // a redirect that stays on https is followed
    EXPECT_EQ(Run(server->Url()).outcome, UpdateOutcome::Newer);
    // One request from the first check plus two here, the original and the redirected /moved.txt,
    // make three.
    EXPECT_EQ(server->requests, 3);

    // A plain http address is refused before anything is sent.
    server->requests = 0;
    EXPECT_EQ(Run(QStringLiteral("http://127.0.0.1:%1/voradi.txt").arg(server->serverPort())).outcome,
              UpdateOutcome::AddressRefused);
    EXPECT_EQ(Run(QStringLiteral("ftp://127.0.0.1/voradi.txt")).outcome, UpdateOutcome::AddressRefused);
    EXPECT_EQ(Run(QString()).outcome, UpdateOutcome::NotSetUp);
    // None of the three refused addresses reached the server.
    EXPECT_EQ(server->requests, 0);

    // A server whose certificate the checker does not trust.
    UpdateChecker untrusting;
    std::optional<UpdateResult> result;
    QObject::connect(&untrusting, &UpdateChecker::Finished, [&](const UpdateResult& r) { result = r; });
    untrusting.Start(server->Url());
    QDeadlineTimer guard(120000);
    while (!result && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Asserted so that result is never dereferenced empty.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, UpdateOutcome::Insecure);
    EXPECT_EQ(server->requests, 0);
}

TEST(UpdateReport, InteractiveMessages) {
    test::EnsureApplication();
    test::TempSettings settings;
    EXPECT_TRUE(ReadUpdateAddress().isEmpty()); // off by default
    // Stored with surrounding spaces, which ReadUpdateAddress trims.
    SettingsStore(QLatin1String(kKeySetup))
        .WriteString(QLatin1String(kUpdateAddressValue), QStringLiteral(" https://x.org/v.txt "));
    EXPECT_EQ(ReadUpdateAddress(), QStringLiteral("https://x.org/v.txt"));

    UpdateResult newer{UpdateOutcome::Newer,
                       {QStringLiteral("1.23.00"), QUrl(QStringLiteral("https://example.org/dl"))}};
    // The question names both the offered version and the running one.
    const QString ask = UpdateResultText(newer);
    EXPECT_TRUE(ask.contains(QStringLiteral("1.23.00")) && ask.contains(QStringLiteral("1.22.00")));
    // The page only goes to the browser when the user says Yes.
    {
        test::ScriptedUi ui;
        // The No answer is scripted for the expected question.
        ui.Expect(ask, Answer::No);
        ReportUpdateResult(newer);
    }
    {
        test::ScriptedUi ui;
        // Each Expect is set before the report that should show it.
        ui.Expect(QString::fromLatin1(msg::kNoUpdate).arg(QStringLiteral("1.22.00")));
        ReportUpdateResult({UpdateOutcome::Latest, {}});
        ui.Expect(QLatin1String(msg::kUpdateNoAnswer));
        ReportUpdateResult({UpdateOutcome::NoAnswer, {}});
        ui.Expect(QLatin1String(msg::kUpdateNotSetUp));
        ReportUpdateResult({UpdateOutcome::NotSetUp, {}});
    }
}
