/*
 * Written frames are recorded and answered from the front of the script first, then by the
 * responder; the answer is put on a zero timer, so it reaches input_ and raises DataArrived from
 * the event loop after Write has returned.
 */
#include "link/memory_transport.h"

#include <QTimer>

namespace voradi {

bool MemoryTransport::Open(const SerialSettings& settings) {
    settings_ = settings;
    open_ = openResult_;
    input_.clear();
    return open_;
}

bool MemoryTransport::Write(const QByteArray& bytes) {
    if (!open_) return false;
    written_.append(bytes);
    std::optional<QByteArray> answer;
    if (!script_.empty()) {
        answer = script_.front();
        script_.pop_front();
    } else if (responder_) {
        answer = responder_(bytes);
    }
    // A nullopt or empty answer delivers nothing, and the reply wait sees no bytes.
    if (answer && !answer->isEmpty()) {
        const QByteArray reply = *answer;
        QTimer::singleShot(0, this, [this, reply] { Deliver(reply); });
    }
    return true;
}

void MemoryTransport::Deliver(const QByteArray& bytes) {
    input_.append(bytes);
    emit DataArrived();
}

QByteArray MemoryTransport::Read(qint64 maxBytes) {
    const QByteArray out = input_.left(maxBytes);
    input_.remove(0, out.size());
    return out;
}

} // namespace voradi
