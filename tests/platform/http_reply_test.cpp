// Reading an HTTP answer: what counts as a whole body, fed at once and byte by byte.
#include "platform/http_reply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zarv {
namespace {

using State = HttpReply::State;

struct Case {
    const char* name;
    std::string bytes;
    bool thenClosed;
    State state;
    int status;
    std::string body;
    bool marked;
};

const Case kCases[] = {
    {"a length reached", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, State::Done,
     200, "hello", true},
    {"bytes past the length are not body", "HTTP/1.1 200 OK\r\ncontent-length: 2\r\n\r\nhello",
     false, State::Done, 200, "he", true},
    {"a length not reached before the end", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhello",
     true, State::Failed, 200, "", false},
    {"chunks ended by the terminator",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n1\r\n!\r\n0\r\n\r\n",
     false, State::Done, 200, "hello!", true},
    {"chunks with a trailer",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nhi\r\n0\r\nX: 1\r\n\r\n", false,
     State::Done, 200, "hi", true},
    {"chunks cut after a whole chunk",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", true, State::Failed,
     200, "", false},
    {"chunks cut inside the terminator",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n", true,
     State::Failed, 200, "", false},
    {"chunks cut inside a size line",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n3", true, State::Failed,
     200, "", false},
    {"a chunk longer than its size",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nhello\r\n0\r\n\r\n", false,
     State::Failed, 200, "", false},
    {"a chunk size that is no number",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, State::Failed, 200, "",
     false},
    {"chunks win over a length",
     "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nTransfer-Encoding: "
     "chunked\r\n\r\n2\r\nhi\r\n0\r\n\r\n",
     false, State::Done, 200, "hi", true},
    {"no length: the end is the connection's", "HTTP/1.0 200 OK\r\n\r\nhello", true, State::Done,
     200, "hello", false},
    {"two lengths that disagree",
     "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", false, State::Failed,
     200, "", false},
    {"a length that is no number", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false,
     State::Failed, 200, "", false},
    {"a length past the cap", "HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n", false, State::Failed,
     200, "", false},
    {"chunks past the cap",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n6\r\nhello!\r\n6\r\n", false,
     State::Failed, 200, "", false},
    {"an interim answer first",
     "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 No\r\nContent-Length: 2\r\n\r\nno", false,
     State::Done, 404, "no", true},
    {"no body for 204", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Done, 204, "", true},
    {"lines ended by LF alone", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", false, State::Done, 200,
     "ok", true},
    {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", false, State::Failed, 0, "", false},
    {"a status of two digits", "HTTP/1.1 20 OK\r\n\r\n", false, State::Failed, 0, "", false},
    {"closed before any answer", "", true, State::Failed, 0, "", false},
    {"a head that never ends", "HTTP/1.1 200 OK\r\n" + std::string(HttpReply::kHeadCap, 'X'), false,
     State::Failed, 0, "", false},
};

TEST(HttpReply, WholeOnlyWhenItsEndIsProven) {
    for (const Case& c : kCases) {
        for (const bool byteByByte : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byteByByte ? ", byte by byte" : ", at once"));
            HttpReply reply(false, 10);
            if (byteByByte) {
                for (const char b : c.bytes)
                    reply.feed(std::string_view(&b, 1));
            } else {
                reply.feed(c.bytes);
            }
            if (c.thenClosed)
                reply.closed();
            EXPECT_EQ(reply.state(), c.state) << reply.error();
            if (c.state == State::Done) {
                EXPECT_EQ(reply.status(), c.status);
                EXPECT_EQ(reply.body(), c.body);
                EXPECT_EQ(reply.endMarked(), c.marked);
            } else {
                EXPECT_TRUE(reply.body().empty());
                EXPECT_FALSE(reply.error().empty());
            }
        }
    }
}

TEST(HttpReply, HeadAnswerHasNoBodyAndGivesItsHeaders) {
    HttpReply reply(true, 10);
    reply.feed(
        "HTTP/1.1 404 Not Found\r\nDATE:  Mon, 14 Dec 2026 15:24:42 GMT \r\n"
        "Content-Length: 500\r\n\r\n");
    EXPECT_EQ(reply.state(), State::Done);
    EXPECT_EQ(reply.header("Date"), "Mon, 14 Dec 2026 15:24:42 GMT");
    EXPECT_EQ(reply.header("X-Missing"), "");
}

// An endless body in 64 KiB chunks: no more than the cap is ever held for it, however it
// grows, and the cap's last byte still fits.
TEST(HttpReply, ABodyNeverHoldsMoreThanItsCap) {
    for (const std::size_t cap : {std::size_t{1} << 20, (std::size_t{1} << 20) + 12345}) {
        SCOPED_TRACE(cap);
        HttpReply reply(false, cap);
        reply.feed("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(cap) + "\r\n\r\n");
        const std::string chunk(65536, 'y');
        std::size_t sent = 0;
        while (reply.state() == State::Body && sent < cap) {
            const std::size_t n = std::min(chunk.size(), cap - sent);
            reply.feed(std::string_view(chunk.data(), n));
            sent += n;
            EXPECT_LE(reply.bodyCapacity(), cap);
        }
        EXPECT_EQ(reply.state(), State::Done);
        EXPECT_EQ(reply.body().size(), cap);

        HttpReply endless(false, cap);
        endless.feed("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
        const std::string framed = "10000\r\n" + chunk + "\r\n";
        for (int i = 0; i < 40 && endless.state() == State::Body; ++i) {
            endless.feed(framed);
            EXPECT_LE(endless.bodyCapacity(), cap);
        }
        EXPECT_EQ(endless.state(), State::Failed);
    }
}

}  // namespace
}  // namespace zarv
