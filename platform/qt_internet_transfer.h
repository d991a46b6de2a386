// InternetTransfer over a Qt socket. The request runs on the event loop, so windows keep
// painting and timers keep running while it waits; destroying the transfer drops the
// request without calling back, so a closed window is never reached. The answer is read
// by HttpReply as it arrives: a body counts only when its end is proven, and no more than
// the cap and one socket buffer is ever held. Each request has a connection of its own,
// closed after it, and is sent exactly once.
#pragma once

#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "platform/http_reply.h"
#include "ports/internet_transfer.h"

namespace zarv {

class QtInternetTransfer final : public QObject, public InternetTransfer {
public:
    explicit QtInternetTransfer(QObject* parent = nullptr);
    ~QtInternetTransfer() override;

    void setAccess(int accessType, const std::string& proxy) override;
    int accessType() const override { return accessType_; }
    void setRequestTimeout(int seconds) override;
    int requestTimeout() const { return timeoutSeconds_; }
    // How long one second of a request timeout lasts; tests shorten it.
    void setSecondLength(int milliseconds) { secondMs_ = milliseconds; }

    void open(const TransferRequest& request, Done done) override;
    void cancel() override;
    bool busy() const override { return socket_ != nullptr || pendingFailure_; }

    // The full address asked for `address`: "http://" is put before one without a
    // scheme. Empty when it is not an http or https address.
    static QString fullAddress(const std::string& address);

private:
    // The proxy this request goes through (NoProxy for none).
    QNetworkProxy proxyFor(const QUrl& url) const;
    void connected();
    void readSome();
    void disconnected();
    void socketError();
    void answered();
    void fail(const std::string& why);
    void finish(TransferResult result);
    void dropSocket();

    int accessType_ = 0;
    QNetworkProxy namedProxy_;
    int timeoutSeconds_ = 30;
    int secondMs_ = 1000;
    QTimer timeout_;
    QPointer<QSslSocket> socket_;
    QByteArray requestBytes_;
    std::unique_ptr<HttpReply> reply_;
    TransferRequest request_;
    Done done_;
    bool pendingFailure_ = false;  // a request that failed at once, told on the next turn
    std::string certificateProblem_;  // what the server's certificate was refused for
};

}  // namespace zarv
