#include "platform/qt_internet_transfer.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace zarv {
namespace {

// The desktop's proxy settings, asked afresh for every request.
class SystemProxies final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        return systemProxyForQuery(query);
    }
};

// "host:port", "host" (port 80) or either with "http://" before it.
QNetworkProxy namedProxy(const std::string& text) {
    QString s = QString::fromStdString(text).trimmed();
    if (s.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        s = s.mid(7);
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    quint16 port = 80;
    const qsizetype colon = s.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const uint p = s.mid(colon + 1).toUInt(&ok);
        if (ok && p > 0 && p < 65536)
            port = static_cast<quint16>(p);
        s.truncate(colon);
    }
    return QNetworkProxy(QNetworkProxy::HttpProxy, s, port);
}

}  // namespace

QtInternetTransfer::QtInternetTransfer(QObject* parent) : QObject(parent) {
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] { fail("no answer within the timeout"); });
    setAccess(0, {});
}

QtInternetTransfer::~QtInternetTransfer() {
    done_ = nullptr;  // nobody is told any more
    dropReply();
}

void QtInternetTransfer::setAccess(int accessType, const std::string& proxy) {
    accessType_ = accessType;
    switch (accessType) {
        case 1:
            manager_.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
            break;
        case 2:
            manager_.setProxy(namedProxy(proxy));
            break;
        default:
            manager_.setProxyFactory(new SystemProxies);  // the manager owns it
            break;
    }
}

void QtInternetTransfer::setRequestTimeout(int seconds) {
    timeoutSeconds_ = seconds < 1 ? 1 : seconds;
}

QString QtInternetTransfer::fullAddress(const std::string& address) {
    QString text = QString::fromStdString(address).trimmed();
    if (text.isEmpty())
        return {};
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("http://"));
    const QUrl url(text, QUrl::StrictMode);
    // Only the web: a file:, data: or qrc: address would read this computer's files.
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return url.toString(QUrl::FullyEncoded);
}

void QtInternetTransfer::open(const TransferRequest& request, Done done) {
    if (busy()) {
        // The running request goes on; only the new one fails, on the next turn.
        QTimer::singleShot(0, this, [done = std::move(done)] {
            done({false, {}, "another transfer is in progress"});
        });
        return;
    }
    request_ = request;
    done_ = std::move(done);
    body_.clear();

    const QString address = fullAddress(request.address);
    if (address.isEmpty()) {
        pendingFailure_ = true;
        QTimer::singleShot(0, this, [this] {
            if (pendingFailure_)
                fail("no usable address");
        });
        return;
    }

    QNetworkRequest r{QUrl(address)};
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("ZARV"));
    reply_ =
        request.method == TransferRequest::Method::DateHeader ? manager_.head(r) : manager_.get(r);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &QtInternetTransfer::checkAnnouncedSize);
    connect(reply_, &QNetworkReply::readyRead, this, &QtInternetTransfer::readSome);
    connect(reply_, &QNetworkReply::finished, this, &QtInternetTransfer::replyFinished);
    timeout_.start(timeoutSeconds_ * secondMs_);
}

void QtInternetTransfer::cancel() {
    if (busy())
        fail("cancelled");
}

void QtInternetTransfer::checkAnnouncedSize() {
    if (!reply_)
        return;
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > static_cast<qint64>(bodyCap(request_.kind)) &&
        request_.method == TransferRequest::Method::Get)
        fail("the body is larger than allowed");
}

void QtInternetTransfer::readSome() {
    if (!reply_)
        return;
    body_ += reply_->readAll();
    if (static_cast<std::size_t>(body_.size()) > bodyCap(request_.kind))
        fail("the body is larger than allowed");
}

void QtInternetTransfer::replyFinished() {
    if (!reply_)
        return;
    QNetworkReply* reply = reply_;
    body_ += reply->readAll();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);

    if (request_.method == TransferRequest::Method::DateHeader) {
        // Whatever the page's status, the Date header is the server's clock.
        const QByteArray date = reply->rawHeader("Date").trimmed();
        if (!status.isValid() || date.isEmpty()) {
            fail(reply->error() != QNetworkReply::NoError ? reply->errorString().toStdString()
                                                          : "the answer has no Date header");
            return;
        }
        dropReply();
        finish({true, date.toStdString(), {}});
        return;
    }

    if (reply->error() != QNetworkReply::NoError) {
        fail(reply->errorString().toStdString());
        return;
    }
    const int code = status.toInt();
    if (!status.isValid() || code < 200 || code > 299) {
        fail("HTTP status " + std::to_string(code));
        return;
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() != body_.size()) {
        fail("the body was cut off");
        return;
    }
    if (static_cast<std::size_t>(body_.size()) > bodyCap(request_.kind)) {
        fail("the body is larger than allowed");
        return;
    }
    const std::string body = body_.toStdString();
    dropReply();
    finish({true, body, {}});
}

void QtInternetTransfer::fail(const std::string& why) {
    dropReply();
    finish({false, {}, why});
}

void QtInternetTransfer::finish(const TransferResult& result) {
    timeout_.stop();
    pendingFailure_ = false;
    body_.clear();
    Done done = std::move(done_);
    done_ = nullptr;
    // Last: the caller may start the next request or close its window from here.
    if (done)
        done(result);
}

void QtInternetTransfer::dropReply() {
    if (!reply_)
        return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

}  // namespace zarv
