// NtpExchange over Qt Network: the name is looked up and the datagram waited for on the
// event loop, so windows keep painting while it waits. A datagram from elsewhere, or one
// that does not echo the request's transmit field in its origin field, is dropped and
// the wait goes on. An address that does not answer in time makes way for the next
// address of the name. Destroying the exchange drops the question without calling back.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

#include "ports/ntp_exchange.h"

namespace zarv {

class QtNtpExchange final : public QObject, public NtpExchange {
public:
    explicit QtNtpExchange(QObject* parent = nullptr);
    ~QtNtpExchange() override;

    void ask(const std::string& host, int port, const std::string& request, int timeoutMs,
             Done done) override;
    void cancel() override;
    bool busy() const override { return static_cast<bool>(done_); }

private:
    void lookedUp(const QList<QHostAddress>& addresses);
    void sendToNext();
    void timedOut();
    void readAnswers();
    void fail(const std::string& why);
    void finish(const NtpExchangeResult& result);
    void drop();
    void closeSocket();

    QTimer timeout_;
    // A plain UDP socket of our own: each datagram is read with the kernel's arrival
    // stamp, and the notifier (level-triggered) tells of every one, however many come.
    int socket_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    int lookupId_ = -1;
    QList<QHostAddress> addresses_;  // of the name, in the order tried
    int next_ = 0;                   // the address to try after the current one
    int timeoutMs_ = 0;              // for each address
    QHostAddress server_;
    quint16 port_ = 0;
    QByteArray request_;
    std::int64_t sentUnixNs_ = 0;
    std::int64_t sentMonotonicNs_ = 0;
    Done done_;
    int question_ = 0;  // counts questions: a late step of an older one is dropped
};

}  // namespace zarv
