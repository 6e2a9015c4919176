// An in-memory serial line for tests that need no pseudo-terminal: every written frame is
// recorded and answered from a script (or by a responder function); the answer arrives
// through DataArrived from the event loop, as bytes from a real port do.
#pragma once

#include "link/serial_transport.h"

#include <QList>

#include <deque>
#include <functional>
#include <optional>

namespace voradi {

class MemoryTransport final : public SerialTransport {
    Q_OBJECT
public:
    explicit MemoryTransport(QObject* parent = nullptr) : SerialTransport(parent) {}

    bool Open(const SerialSettings& settings) override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    bool Write(const QByteArray& bytes) override;
    qint64 OutputFree() const override { return outputFree_; }
    qint64 BytesAvailable() const override { return input_.size(); }
    QByteArray Read(qint64 maxBytes) override;
    void Flush() override { input_.clear(); }
    void DiscardInput() override { input_.clear(); }
    QString ErrorText() const override { return {}; }
    SerialSettings Settings() const override { return settings_; }

    // The next written frame is answered with bytes (std::nullopt = no answer).
    void QueueReply(std::optional<QByteArray> bytes) { script_.push_back(std::move(bytes)); }
    // Answers frames the script does not cover (default: no answer).
    void SetResponder(std::function<std::optional<QByteArray>(const QByteArray&)> responder) {
        responder_ = std::move(responder);
    }
    // Bytes arrive now, as if the line delivered them.
    void Deliver(const QByteArray& bytes);

    void SetOpenResult(bool ok) { openResult_ = ok; }
    void SetOutputFree(qint64 bytes) { outputFree_ = bytes; }
    const QList<QByteArray>& Written() const { return written_; }
    void ClearWritten() { written_.clear(); }

private:
    bool open_ = false;
    bool openResult_ = true;
    qint64 outputFree_ = 4096;
    SerialSettings settings_;
    QByteArray input_;
    QList<QByteArray> written_;
    std::deque<std::optional<QByteArray>> script_;
    std::function<std::optional<QByteArray>(const QByteArray&)> responder_;
};

} // namespace voradi
