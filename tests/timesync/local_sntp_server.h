// A small time server for tests on 127.0.0.1 (UDP, a free port, IPv4): it answers each SNTP
// request on the event loop as `mode` says, from a clock that runs `skewNs` off this
// computer's, and counts the requests.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "timesync/sntp_packet.h"

namespace zarv {

class LocalSntpServer {
public:
    enum class Mode {
        Good,
        WrongOrigin,
        KissOfDeath,
        LeapAlarm,
        Short,
        Silent,
        Garbage,
        WrongOriginFirst,    // a forged answer just before the genuine one
        SentBeforeReceived,  // the transmit time 10 s before the receive time
    };
    Mode mode = Mode::Good;
    std::int64_t skewNs = 0;  // the server's clock minus this computer's
    int answerAfterMs = 0;    // the answer leaves this long after the request came
    int requests = 0;

    LocalSntpServer() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in here{};
        here.sin_family = AF_INET;
        here.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&here), sizeof here);
        socklen_t size = sizeof here;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&here), &size);
        port_ = ntohs(here.sin_port);
        const int on = 1;
        setsockopt(fd_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
        // Level-triggered: told of every request, however many come.
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { answer(); });
    }
    ~LocalSntpServer() {
        notifier_.reset();
        ::close(fd_);
    }
    LocalSntpServer(const LocalSntpServer&) = delete;
    LocalSntpServer& operator=(const LocalSntpServer&) = delete;
    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port()); }

private:
    static std::int64_t wallClockNs() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    // Reads each request with the kernel's arrival stamp, as a time server does: the
    // receive timestamp is when the request came, the transmit timestamp when the answer
    // leaves, however late this test's event loop came round to it.
    void answer() {
        const int fd = fd_;
        for (;;) {
            char data[2048];
            sockaddr_in from{};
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
            ++requests;
            std::int64_t arrived = wallClockNs();
            for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                    timespec stamp{};
                    std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
                    arrived = static_cast<std::int64_t>(stamp.tv_sec) * 1000000000 + stamp.tv_nsec;
                }
            if (mode == Mode::Silent)
                continue;
            SntpAnswer a;
            for (ssize_t i = 40; i < 48 && i < size; ++i)
                a.origin = (a.origin << 8) | static_cast<unsigned char>(data[i]);
            const std::int64_t received = arrived + skewNs;
            a.receive = SntpAnswer::stamp(received / 1000000000, received % 1000000000);
            switch (mode) {
                case Mode::WrongOrigin:
                    a.origin ^= 0x8000;
                    break;
                case Mode::KissOfDeath:
                    a.stratum = 0;
                    a.referenceId = "RATE";
                    break;
                case Mode::LeapAlarm:
                    a.leap = 3;
                    break;
                case Mode::Good:
                case Mode::Short:
                case Mode::Garbage:
                case Mode::Silent:
                case Mode::WrongOriginFirst:
                case Mode::SentBeforeReceived:
                    break;
            }
            const Mode now = mode;
            auto send = [this, fd, a, from, now]() mutable {
                const std::int64_t leaves = wallClockNs() + skewNs;
                a.transmit = SntpAnswer::stamp(leaves / 1000000000, leaves % 1000000000);
                if (now == Mode::SentBeforeReceived) {
                    const std::int64_t early = leaves - 10000000000LL;
                    a.transmit = SntpAnswer::stamp(early / 1000000000, early % 1000000000);
                }
                std::string reply = a.bytes();
                if (now == Mode::Short)
                    reply.resize(44);
                if (now == Mode::Garbage)
                    reply = "HTTP/1.0 400 Bad Request\r\n\r\nnot a time server, sorry....";
                if (now == Mode::WrongOriginFirst) {
                    SntpAnswer forged = a;
                    forged.origin ^= 0x8000;
                    forged.transmit = SntpAnswer::stamp(1000000000);  // far off: 2001
                    const std::string bytes = forged.bytes();
                    sendto(fd, bytes.data(), bytes.size(), 0,
                           reinterpret_cast<const sockaddr*>(&from), sizeof from);
                }
                sendto(fd, reply.data(), reply.size(), 0,
                       reinterpret_cast<const sockaddr*>(&from), sizeof from);
            };
            if (answerAfterMs > 0)
                QTimer::singleShot(answerAfterMs, notifier_.get(), send);
            else
                send();
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace zarv
