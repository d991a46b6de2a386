#include "platform/qt_internet_transfer.h"

#include <QNetworkProxyFactory>
#include <string_view>

namespace zarv {
namespace {

constexpr qint64 kReadAhead = 64 * 1024;  // bytes the socket may hold that were not read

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

bool httpProxy(const QNetworkProxy& p) {
    return p.type() == QNetworkProxy::HttpProxy || p.type() == QNetworkProxy::HttpCachingProxy;
}

}  // namespace

QtInternetTransfer::QtInternetTransfer(QObject* parent) : QObject(parent) {
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] { fail("no answer within the timeout"); });
    setAccess(0, {});
}

QtInternetTransfer::~QtInternetTransfer() {
    done_ = nullptr;  // nobody is told any more
    dropSocket();
}

void QtInternetTransfer::setAccess(int accessType, const std::string& proxy) {
    accessType_ = accessType;
    namedProxy_ = namedProxy(proxy);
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

QNetworkProxy QtInternetTransfer::proxyFor(const QUrl& url) const {
    switch (accessType_) {
        case 1:
            return QNetworkProxy(QNetworkProxy::NoProxy);
        case 2:
            return namedProxy_;
        default: {
            // The desktop's proxy settings, asked afresh for every request.
            const QList<QNetworkProxy> found =
                QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
            const QNetworkProxy p = found.value(0, QNetworkProxy(QNetworkProxy::NoProxy));
            return p.type() == QNetworkProxy::DefaultProxy ? QNetworkProxy(QNetworkProxy::NoProxy)
                                                           : p;
        }
    }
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

    const QString address = fullAddress(request.address);
    const QUrl url(address);
    const bool secure = url.scheme() == QLatin1String("https");
    if (address.isEmpty() || (secure && !QSslSocket::supportsSsl())) {
        pendingFailure_ = true;
        QTimer::singleShot(0, this, [this] {
            if (pendingFailure_)
                fail("no usable address");
        });
        return;
    }

    const bool head = request.method == TransferRequest::Method::DateHeader;
    const quint16 port = static_cast<quint16>(url.port(secure ? 443 : 80));
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());
    QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty())
        path = "/";
    if (url.hasQuery())
        path += '?' + url.query(QUrl::FullyEncoded).toLatin1();

    const QNetworkProxy proxy = proxyFor(url);
    // A plain request through a web proxy names the whole address; anything else goes
    // through the proxy as a tunnel (or straight to the server).
    const bool viaProxy = !secure && httpProxy(proxy);
    const QByteArray target = viaProxy ? "http://" + host + path : path;
    requestBytes_ = (head ? "HEAD " : "GET ") + target + " HTTP/1.1\r\nHost: " + host +
                    "\r\nUser-Agent: ZARV\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    reply_ = std::make_unique<HttpReply>(head, bodyCap(request.kind));

    socket_ = new QSslSocket(this);
    socket_->setReadBufferSize(kReadAhead);
    socket_->setProxy(viaProxy ? QNetworkProxy(QNetworkProxy::NoProxy) : proxy);
    connect(socket_, secure ? &QSslSocket::encrypted : &QSslSocket::connected, this,
            &QtInternetTransfer::connected);
    connect(socket_, &QSslSocket::readyRead, this, &QtInternetTransfer::readSome);
    connect(socket_, &QSslSocket::disconnected, this, &QtInternetTransfer::disconnected);
    connect(socket_, &QSslSocket::errorOccurred, this, &QtInternetTransfer::socketError);
    // Never ignored: a certificate that does not prove the server's name ends the request.
    certificateProblem_.clear();
    connect(socket_, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
        if (!errors.isEmpty())
            certificateProblem_ = errors.first().errorString().toStdString();
    });
    timeout_.start(timeoutSeconds_ * secondMs_);
    if (viaProxy)
        socket_->connectToHost(proxy.hostName(), proxy.port());
    else if (secure)
        socket_->connectToHostEncrypted(url.host(), port);
    else
        socket_->connectToHost(url.host(), port);
}

void QtInternetTransfer::cancel() {
    if (busy())
        fail("cancelled");
}

void QtInternetTransfer::connected() {
    if (socket_)
        socket_->write(requestBytes_);
}

void QtInternetTransfer::readSome() {
    while (socket_ && socket_->bytesAvailable() > 0) {
        const QByteArray bytes = socket_->read(kReadAhead);
        const HttpReply::State state = reply_->feed(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (state == HttpReply::State::Done || state == HttpReply::State::Failed) {
            answered();
            return;
        }
    }
}

void QtInternetTransfer::disconnected() {
    const QSslSocket* ended = socket_;
    readSome();  // what arrived before the end
    if (!socket_ || socket_ != ended)
        return;  // answered meanwhile (and the next request may have begun)
    reply_->closed();
    answered();
}

void QtInternetTransfer::socketError() {
    if (!socket_)
        return;
    if (socket_->error() == QAbstractSocket::RemoteHostClosedError) {
        disconnected();
        return;
    }
    fail(socket_->errorString().toStdString());
}

void QtInternetTransfer::answered() {
    HttpReply& reply = *reply_;
    if (reply.state() == HttpReply::State::Failed) {
        fail(reply.error());
        return;
    }
    if (request_.method == TransferRequest::Method::DateHeader) {
        // Whatever the page's status, the Date header is the server's clock.
        const std::string date = reply.header("Date");
        if (date.empty()) {
            fail("the answer has no Date header");
            return;
        }
        dropSocket();
        finish({true, date, {}});
        return;
    }
    if (reply.status() < 200 || reply.status() > 299) {
        fail("HTTP status " + std::to_string(reply.status()));
        return;
    }
    // Without a length or chunks the end of the body looks just like a dropped connection:
    // good enough for a line of text to show, not for a file to keep.
    if (!reply.endMarked() && request_.kind != BodyKind::Text) {
        fail("the end of the body is not marked");
        return;
    }
    std::string body = reply.takeBody();
    std::string contentType = reply.header("Content-Type");
    dropSocket();
    finish({true, std::move(body), {}, std::move(contentType)});
}

void QtInternetTransfer::fail(const std::string& why) {
    dropSocket();
    TransferResult result{false, {}, why};
    result.certificateProblem = std::move(certificateProblem_);
    certificateProblem_.clear();
    finish(std::move(result));
}

void QtInternetTransfer::finish(TransferResult result) {
    timeout_.stop();
    pendingFailure_ = false;
    reply_.reset();
    Done done = std::move(done_);
    done_ = nullptr;
    // Last: the caller may start the next request or close its window from here.
    if (done)
        done(std::move(result));
}

void QtInternetTransfer::dropSocket() {
    if (!socket_)
        return;
    QSslSocket* socket = socket_;
    socket_ = nullptr;
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

}  // namespace zarv
