/*
 * Checks over HTTPS whether a newer program version is published and reports what it found.
 * UpdateChecker::Start checks the address and sends one GET with peer verification, a transfer
 * timeout and an overall deadline. ReplyFinished maps the reply to an UpdateOutcome, and Done
 * clears the running flag and emits Finished. ParseUpdateInfo reads the small name=value
 * information file, and CompareVersions orders its version against kProgramVersion.
 * ReportUpdateResult turns the result into a message box and offers the page when the version is
 * newer; a checker runs one check at a time.
 */
#include "shell/update_check.h"

#include "model/settings_store.h"
#include "model/user_interface.h"
#include "shell/help_documents.h"
#include "shell/help_messages.h"
#include "shell/program_options.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace voradi {
namespace {

// Accepts 1 to 6 dot-separated fields of 1 to 9 digits each, so every field fits in a qulonglong;
// " 2.11 " gives {2, 11}, while "2..1" and "2.a" give nullopt.
std::optional<QList<qulonglong>> VersionParts(const QString& version) {
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > 6) return std::nullopt;
    QList<qulonglong> numbers;
    for (const QString& p : parts) {
        if (p.isEmpty() || p.size() > 9) return std::nullopt;
        // Only ASCII digits pass, so signs, spaces and digits of other scripts refuse the whole
        // version.
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        numbers << p.toULongLong();
    }
    return numbers;
}

// Used for the configured address, for the final address after redirects and for the page named in
// the information file.
bool IsHttpsAddress(const QUrl& url) {
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// Sorts network errors into the outcomes the user sees: an unreachable host or proxy, no answer in
// time, a TLS failure or a less safe redirect, and a server that refuses or lacks the file; every
// other error counts as a lost connection.
UpdateOutcome OutcomeOfError(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return UpdateOutcome::HostUnreachable;
    case QNetworkReply::TimeoutError:
    // Aborts by the deadline or by the size limit are caught by their flags in ReplyFinished
    // before this mapping runs.
    case QNetworkReply::OperationCanceledError: // the transfer timeout
    case QNetworkReply::ProxyTimeoutError:
        return UpdateOutcome::NoAnswer;
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError:
        return UpdateOutcome::Insecure;
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return UpdateOutcome::NoInformationFile;
    default:
        return UpdateOutcome::ConnectionLost;
    }
}

} // namespace

// Compares field by field and pads the shorter version with zeros: "2.1" equals "2.1.0", and
// "2.10" against "2.9" gives 1 because 10 > 9 as numbers; nullopt when either version is invalid.
std::optional<int> CompareVersions(const QString& a, const QString& b) {
    const auto pa = VersionParts(a);
    const auto pb = VersionParts(b);
    if (!pa || !pb) return std::nullopt;
    const qsizetype n = std::max(pa->size(), pb->size());
    for (qsizetype i = 0; i < n; ++i) {
        const qulonglong x = i < pa->size() ? pa->at(i) : 0;
        const qulonglong y = i < pb->size() ? pb->at(i) : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// Skips blank lines, "#" comments and unknown names, and names are case-insensitive; the whole
// file is refused when it is too large, when a line has no name before "=", or when version or
// page repeats, is invalid or is missing. For example "Version = 2.12" gives the version "2.12".
std::optional<UpdateInfo> ParseUpdateInfo(const QByteArray& text) {
    if (text.size() > kUpdateInfoMaxBytes) return std::nullopt;
    UpdateInfo info;
    bool haveVersion = false;
    bool havePage = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without "=" (-1) or with an empty name (0) refuses the file instead of being
        // skipped.
        if (eq <= 0) return std::nullopt;
        const QString name = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (name == QLatin1String("version")) {
            if (haveVersion || !VersionParts(value)) return std::nullopt;
            info.version = value;
            haveVersion = true;
        } else if (name == QLatin1String("page")) {
            // StrictMode leaves a malformed address invalid instead of correcting it, so
            // IsHttpsAddress refuses it.
            const QUrl page(value, QUrl::StrictMode);
            if (havePage || !IsHttpsAddress(page)) return std::nullopt;
            info.page = page;
            havePage = true;
        }
    }
    if (!haveVersion || !havePage) return std::nullopt;
    return info;
}

// An empty result makes Start report NotSetUp.
QString ReadUpdateAddress() {
    return SettingsStore(QLatin1String(kKeySetup)).ReadString(QLatin1String(kUpdateAddressValue)).trimmed();
}

QString UpdateResultText(const UpdateResult& result) {
    switch (result.outcome) {
    case UpdateOutcome::Newer:
        // %1 is the published version and %2 is this program's version.
        return QString::fromLatin1(msg::kUpdateAsk).arg(result.info.version, QLatin1String(kProgramVersion));
    case UpdateOutcome::Latest:
        return QString::fromLatin1(msg::kNoUpdate).arg(QLatin1String(kProgramVersion));
    case UpdateOutcome::NotSetUp:
        return QLatin1String(msg::kUpdateNotSetUp);
    case UpdateOutcome::AddressRefused:
        return QLatin1String(msg::kUpdateAddressRefused);
    case UpdateOutcome::HostUnreachable:
        return QLatin1String(msg::kUpdateHostUnreachable);
    case UpdateOutcome::ConnectionLost:
        return QLatin1String(msg::kUpdateConnectionLost);
    case UpdateOutcome::NoAnswer:
        return QLatin1String(msg::kUpdateNoAnswer);
    case UpdateOutcome::NoInformationFile:
        return QLatin1String(msg::kUpdateNoInformationFile);
    case UpdateOutcome::BadInformationFile:
        return QLatin1String(msg::kUpdateBadInformationFile);
    case UpdateOutcome::Insecure:
        return QLatin1String(msg::kUpdateInsecure);
    }
    // Reached only for a value outside the listed outcomes.
    return {};
}

// For Newer it asks Yes/No and opens the page only on Yes; Latest and NotSetUp are shown as
// information, and every failure as a warning.
void ReportUpdateResult(const UpdateResult& result) {
    const QString text = UpdateResultText(result);
    switch (result.outcome) {
    case UpdateOutcome::Newer:
        if (ShowMessage(BoxKind::Confirmation, text, Buttons::YesNo) == Answer::Yes)
            OpenWebLink(result.info.page.toString());
        return;
    case UpdateOutcome::Latest:
    case UpdateOutcome::NotSetUp:
        ShowMessage(BoxKind::Information, text);
        return;
    default:
        ShowMessage(BoxKind::Warning, text);
        return;
    }
}

UpdateChecker::UpdateChecker(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)), deadline_(new QTimer(this)) {
    // Refuses redirects from https to plain http; ReplyFinished still checks the final address
    // itself.
    network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // The transfer timeout only notices a silent server; one that sends a byte now and then
    // would keep the check running for hours without this.
    deadline_->setSingleShot(true);
    // Sets the flag before aborting, so ReplyFinished reports NoAnswer instead of the cancel
    // error; a deadline that fires after the reply ended does nothing.
    connect(deadline_, &QTimer::timeout, this, [this] {
        if (!reply_) return;
        overDeadline_ = true;
        reply_->abort();
    });
}

UpdateChecker::~UpdateChecker() {
    // Disconnects first, so the finished signal of the abort does not reach ReplyFinished on a
    // checker that is being destroyed.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

// Returns false only while a check runs. Empty or non-https addresses are never sent: their
// outcome goes through Done from the event loop, so Finished is never emitted inside Start.
bool UpdateChecker::Start(const QString& address) {
    if (running_) return false;
    running_ = true;
    tooLarge_ = false;
    overDeadline_ = false;
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    UpdateResult early;
    if (address.trimmed().isEmpty()) {
        early.outcome = UpdateOutcome::NotSetUp;
    } else if (!IsHttpsAddress(url)) {
        early.outcome = UpdateOutcome::AddressRefused;
    } else {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        // A fourth redirect gives TooManyRedirectsError, which is reported as NoInformationFile.
        request.setMaximumRedirectsAllowed(3);
        request.setTransferTimeout(timeoutMs_);
        // Never answered from a cache, so a newly published version is seen at once.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Extra certificates are added to the default ones; they do not replace them.
        if (!extraCa_.isEmpty()) tls.addCaCertificates(extraCa_);
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(tls);
        reply_ = network_->get(request);
        // Stops a body larger than kUpdateInfoMaxBytes while it arrives; tooLarge_ makes
        // ReplyFinished report BadInformationFile.
        connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
            if (received > kUpdateInfoMaxBytes && reply_) {
                tooLarge_ = true;
                reply_->abort();
            }
        });
        connect(reply_, &QNetworkReply::finished, this, &UpdateChecker::ReplyFinished);
        // deadlineMs_ bounds the whole check, while timeoutMs_ only bounds a silent stretch.
        deadline_->start(deadlineMs_);
        return true;
    }
    QTimer::singleShot(0, this, [this, early] { Done(early); });
    return true;
}

// Clears reply_ first, so the deadline and progress handlers stop acting on it. The checks run in
// order: deadline, size, network error, a final address that is no longer https, a status other
// than 200, a body that differs from Content-Length, and then the parsing.
void UpdateChecker::ReplyFinished() {
    QNetworkReply* reply = reply_;
    if (!reply) return;
    reply_.clear();
    reply->deleteLater();
    deadline_->stop();
    UpdateResult result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl finalUrl = reply->url();
    if (overDeadline_) {
        result.outcome = UpdateOutcome::NoAnswer;
    } else if (tooLarge_) {
        result.outcome = UpdateOutcome::BadInformationFile;
    } else if (reply->error() != QNetworkReply::NoError) {
        result.outcome = OutcomeOfError(reply->error());
    } else if (!IsHttpsAddress(finalUrl)) {
        result.outcome = UpdateOutcome::Insecure;
    } else if (status != 200) {
        result.outcome = UpdateOutcome::NoInformationFile;
    } else {
        const QByteArray body = reply->readAll();
        bool lengthGiven = false;
        const qlonglong length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&lengthGiven);
        // A body of another length than Content-Length counts as cut short, so it is reported as
        // ConnectionLost.
        if (lengthGiven && length != body.size()) {
            result.outcome = UpdateOutcome::ConnectionLost;
        } else if (const auto info = ParseUpdateInfo(body)) {
            result.info = *info;
            const auto order = CompareVersions(info->version, QLatin1String(kProgramVersion));
            // A version that cannot be compared, or one that is equal or older, counts as Latest;
            // "2.12" against "2.11" gives 1, so the outcome is Newer.
            result.outcome = order && *order > 0 ? UpdateOutcome::Newer : UpdateOutcome::Latest;
        } else {
            result.outcome = UpdateOutcome::BadInformationFile;
        }
    }
    Done(result);
}

// Clears running_ before emitting, so a receiver of Finished may call Start again at once.
void UpdateChecker::Done(const UpdateResult& result) {
    running_ = false;
    emit Finished(result);
}

} // namespace voradi
