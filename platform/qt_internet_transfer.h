// InternetTransfer over Qt Network. The request runs on the event loop, so windows keep
// painting and timers keep running while it waits; destroying the transfer drops the
// request without calling back, so a closed window is never reached.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "platform/internet_transfer.h"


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
    bool busy() const override { return reply_ != nullptr || pendingFailure_; }

    // The full address asked for `address`: "http://" is put before one without a
    // scheme. Empty when it is not an http or https address.
    static QString fullAddress(const std::string& address);

private:
    void readSome();
    void checkAnnouncedSize();
    void replyFinished();
    void fail(const std::string& why);
    void finish(const TransferResult& result);
    void dropReply();

    QNetworkAccessManager manager_;
    int accessType_ = 0;
    int timeoutSeconds_ = 30;
    int secondMs_ = 1000;
    QTimer timeout_;
    QPointer<QNetworkReply> reply_;
    TransferRequest request_;
    Done done_;
    QByteArray body_;
    bool pendingFailure_ = false;  // a request that failed at once, told on the next turn
};

}  // namespace zarv
