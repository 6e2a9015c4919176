// The update check: a small information file fetched over HTTPS from the address in the program
// settings (SETUP/UPDATE/ADDRESS; empty = no check, the default), compared with this program's
// version. The user is told, and on request the download page is opened in the web browser;
// nothing downloaded is ever stored or run.
//
// The information file is text, one "name=value" per line ("#" starts a comment line):
//     version=1.23.00
//     page=https://example.org/voradi/download.html
// Both are required; the page must be an https address. Only https is spoken: a plain http
// address is refused before anything is sent, and so is a redirect to a less safe address.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace voradi {

inline constexpr char kUpdateAddressValue[] = "UPDATE/ADDRESS";
inline constexpr int kUpdateTimeoutMs = 20000;  // no byte for this long ends the check
inline constexpr int kUpdateDeadlineMs = 20000; // and so does this long in all, however it trickles
inline constexpr qint64 kUpdateInfoMaxBytes = 4096;

// Compares two versions of dotted whole numbers ("1.22.00"); missing parts count as 0, so
// "1.22" equals "1.22.00". Negative, 0 or positive as a is older, the same or newer than b;
// nothing when either is not such a version.
std::optional<int> CompareVersions(const QString& a, const QString& b);

struct UpdateInfo {
    QString version;
    QUrl page;
};

// The information file; nothing when it lacks a valid version or an https page.
std::optional<UpdateInfo> ParseUpdateInfo(const QByteArray& text);

enum class UpdateOutcome {
    Newer,              // a newer version is available (info holds it)
    Latest,             // the server's version is not newer
    NotSetUp,           // no update address in the settings
    AddressRefused,     // the address is not an https address
    HostUnreachable,    // refused, unknown host, no network
    ConnectionLost,     // the connection broke off or the file arrived incomplete
    NoAnswer,           // no answer in time
    NoInformationFile,  // 404 and the like
    BadInformationFile, // not a valid information file
    Insecure,           // TLS failed or a redirect to a less safe address
};

struct UpdateResult {
    UpdateOutcome outcome = UpdateOutcome::NotSetUp;
    UpdateInfo info;
};

// The address in the settings (trimmed; empty when none).
QString ReadUpdateAddress();

// The text that tells the user the result (the question for Newer).
QString UpdateResultText(const UpdateResult& result);

// What the interactive check does with a result: a message box, and for a newer version the
// question whether to open the download page, which then goes to the browser.
void ReportUpdateResult(const UpdateResult& result);

class UpdateChecker : public QObject {
    Q_OBJECT
public:
    explicit UpdateChecker(QObject* parent = nullptr);
    ~UpdateChecker() override;

    // Starts a check of the address; Finished follows (never from within Start). A check already
    // running is not disturbed: Start then returns false.
    bool Start(const QString& address);
    bool Running() const { return running_; }

    void SetTimeout(int ms) { timeoutMs_ = ms; }
    // The whole check, from Start to the last byte, ends with NoAnswer after this long.
    void SetDeadline(int ms) { deadlineMs_ = ms; }
    // Certificates trusted besides the system's (tests trust their own local server).
    void AddCaCertificates(const QList<QSslCertificate>& certificates) { extraCa_ += certificates; }

signals:
    void Finished(const voradi::UpdateResult& result);

private:
    void Done(const UpdateResult& result);
    void ReplyFinished();

    QNetworkAccessManager* network_ = nullptr;
    QTimer* deadline_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QList<QSslCertificate> extraCa_;
    int timeoutMs_ = kUpdateTimeoutMs;
    int deadlineMs_ = kUpdateDeadlineMs;
    bool running_ = false;
    bool tooLarge_ = false;
    bool overDeadline_ = false;
};

} // namespace voradi
