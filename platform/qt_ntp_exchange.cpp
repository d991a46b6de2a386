#include "platform/qt_ntp_exchange.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractSocket>
#include <QHostInfo>
#include <cerrno>
#include <cstring>

#include "platform/precise_clock.h"

namespace zarv {
namespace {

std::int64_t nanoseconds(const timespec& ts) {
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

QtNtpExchange::QtNtpExchange(QObject* parent) : QObject(parent) {
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, &QtNtpExchange::timedOut);
}

QtNtpExchange::~QtNtpExchange() {
    done_ = nullptr;  // nobody is told any more
    drop();
}

void QtNtpExchange::ask(const std::string& host, int port, const std::string& request,
                        int timeoutMs, Done done) {
    if (busy()) {
        QTimer::singleShot(0, this, [done = std::move(done)] {
            done({false, {}, 0, 0, "another question is in progress"});
        });
        return;
    }
    done_ = std::move(done);
    const int question = ++question_;
    request_ = QByteArray::fromStdString(request);
    port_ = static_cast<quint16>(port);
    timeoutMs_ = timeoutMs < 1 ? 1 : timeoutMs;
    addresses_.clear();
    next_ = 0;
    timeout_.start(timeoutMs_);
    const QString name = QString::fromStdString(host);
    QHostAddress literal;
    if (literal.setAddress(name)) {
        // Told on the next turn, as a looked-up name would be.
        QTimer::singleShot(0, this, [this, literal, question] {
            if (question == question_ && busy() && socket_ < 0)
                lookedUp({literal});
        });
        return;
    }
    if (name.isEmpty() || port < 1 || port > 65535) {
        QTimer::singleShot(0, this, [this, question] {
            if (question == question_ && busy() && socket_ < 0)
                fail("no usable address");
        });
        return;
    }
    lookupId_ = QHostInfo::lookupHost(name, this, [this](const QHostInfo& info) {
        if (info.lookupId() != lookupId_)
            return;
        lookupId_ = -1;
        if (info.error() != QHostInfo::NoError)
            fail(info.errorString().toStdString());
        else
            lookedUp(info.addresses());
    });
}

void QtNtpExchange::lookedUp(const QList<QHostAddress>& addresses) {
    if (addresses.isEmpty()) {
        fail("the name has no address");
        return;
    }
    addresses_ = addresses;
    next_ = 0;
    sendToNext();
}

void QtNtpExchange::sendToNext() {
    closeSocket();
    server_ = addresses_.at(next_++);
    timeout_.start(timeoutMs_);
    sockaddr_storage to{};
    socklen_t toSize = 0;
    const bool v6 = server_.protocol() == QAbstractSocket::IPv6Protocol;
    if (v6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&to);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(port_);
        const Q_IPV6ADDR bytes = server_.toIPv6Address();
        std::memcpy(&a->sin6_addr, &bytes, sizeof a->sin6_addr);
        a->sin6_scope_id = server_.scopeId().toUInt();
        toSize = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&to);
        a->sin_family = AF_INET;
        a->sin_port = htons(port_);
        a->sin_addr.s_addr = htonl(server_.toIPv4Address());
        toSize = sizeof *a;
    }
    socket_ = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    std::string error;
    if (socket_ < 0) {
        error = std::strerror(errno);
    } else {
        // The kernel stamps each datagram as it arrives: the answer's time is then the
        // network's, not whenever the event loop came round to reading it.
        const int on = 1;
        setsockopt(socket_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
        notifier_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &QtNtpExchange::readAnswers);
        sentUnixNs_ = wallClockNs();
        sentMonotonicNs_ = monotonicClockNs();
        const ssize_t sent = ::sendto(socket_, request_.constData(),
                                      static_cast<std::size_t>(request_.size()), 0,
                                      reinterpret_cast<const sockaddr*>(&to), toSize);
        if (sent == request_.size())
            return;
        error = sent < 0 ? std::strerror(errno) : "the question was not sent whole";
    }
    if (next_ < addresses_.size())
        sendToNext();
    else
        fail(error);
}

void QtNtpExchange::timedOut() {
    // The next address of the name gets a wait of its own.
    if (socket_ >= 0 && next_ < addresses_.size()) {
        sendToNext();
        return;
    }
    fail("no answer in " + std::to_string((timeoutMs_ + 999) / 1000) + " s");
}

void QtNtpExchange::readAnswers() {
    // Every datagram waiting is read, each with the kernel's arrival stamp.
    while (socket_ >= 0) {
        const int fd = socket_;
        char data[2048];
        sockaddr_storage from{};
        iovec part{data, sizeof data};
        alignas(cmsghdr) char control[256];
        msghdr message{};
        message.msg_name = &from;
        message.msg_namelen = sizeof from;
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t size = recvmsg(fd, &message, MSG_DONTWAIT);
        if (size < 0)
            return;
        // The arrival on the monotonic clock, placed on the wall clock through the
        // sending moment: a step of the wall clock meanwhile does not enter it. The
        // kernel's stamp (on the wall clock) only says how long the datagram waited.
        const std::int64_t wallNow = wallClockNs();
        std::int64_t waited = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                timespec stamp{};
                std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
                waited = wallNow - nanoseconds(stamp);
            }
        }
        if (waited < 0 || waited > 1000000000)
            waited = 0;  // the wall clock was stepped meanwhile: the stamp says nothing
        const std::int64_t received =
            sentUnixNs_ + (monotonicClockNs() - sentMonotonicNs_) - waited;
        quint16 port = 0;
        if (from.ss_family == AF_INET)
            port = ntohs(reinterpret_cast<const sockaddr_in*>(&from)->sin_port);
        else if (from.ss_family == AF_INET6)
            port = ntohs(reinterpret_cast<const sockaddr_in6*>(&from)->sin6_port);
        const QHostAddress sender(reinterpret_cast<const sockaddr*>(&from));
        // Only the server asked may answer; anything else on the port is ignored.
        if (port != port_ || !sender.isEqual(server_, QHostAddress::TolerantConversion))
            continue;
        // An answer to another question (or a forged one) carries another origin: it is
        // dropped and the genuine answer still awaited.
        constexpr int kOrigin = 24, kTransmit = 40, kStamp = 8;
        if (size < 48 || request_.size() < 48 ||
            std::memcmp(data + kOrigin, request_.constData() + kTransmit, kStamp) != 0)
            continue;
        NtpExchangeResult r;
        r.ok = true;
        r.reply.assign(data, static_cast<std::size_t>(size));
        r.sentUnixNs = sentUnixNs_;
        r.receivedUnixNs = received;
        drop();
        finish(r);
        return;
    }
}

void QtNtpExchange::cancel() {
    if (busy())
        fail("cancelled");
}

void QtNtpExchange::fail(const std::string& why) {
    drop();
    finish({false, {}, 0, 0, why});
}

void QtNtpExchange::finish(const NtpExchangeResult& result) {
    timeout_.stop();
    Done done = std::move(done_);
    done_ = nullptr;
    // Last: the caller may ask again or close its window from here.
    if (done)
        done(result);
}

void QtNtpExchange::drop() {
    if (lookupId_ != -1) {
        QHostInfo::abortHostLookup(lookupId_);
        lookupId_ = -1;
    }
    closeSocket();
}

void QtNtpExchange::closeSocket() {
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_->disconnect(this);
        // It may be in the middle of its own activated(): let the event loop delete it.
        notifier_.release()->deleteLater();
    }
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

}  // namespace zarv
