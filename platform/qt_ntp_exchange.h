// NtpExchange over Qt Network: the name is looked up and the datagram waited for on the
// event loop, so windows keep painting while it waits. Destroying the exchange drops the
// question without calling back.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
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
    void readAnswers();
    void fail(const std::string& why);
    void finish(const NtpExchangeResult& result);
    void drop();

    QTimer timeout_;
    std::unique_ptr<QUdpSocket> socket_;
    int lookupId_ = -1;
    QHostAddress server_;
    quint16 port_ = 0;
    QByteArray request_;
    std::int64_t sentUnixNs_ = 0;
    Done done_;
    int question_ = 0;  // counts questions: a late step of an older one is dropped
};

}  // namespace zarv
