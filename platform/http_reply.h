// Reads one HTTP/1.1 answer as its bytes arrive, and says whether its body is provably
// whole: the announced length reached, or a chunked stream ended by its terminator. A
// body whose end is only the connection's end is whole for a line of text, never for a
// file to keep. Bounded: the head and the body each have a largest size, and nothing
// past them is kept. Plain C++, fed by the socket driver (qt_internet_transfer.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace zarv {

class HttpReply {
public:
    enum class State {
        Head,    // waiting for the status line and headers
        Body,    // reading the body
        Done,    // the answer is complete (see endMarked)
        Failed,  // see error()
    };

    // Largest head accepted (status line and headers together), bytes.
    static constexpr std::size_t kHeadCap = 16 * 1024;

    // `headRequest`: the answer to a HEAD has no body whatever it announces.
    HttpReply(bool headRequest, std::size_t bodyCap);

    // More bytes from the connection; returns the state after them. Bytes past the end
    // of a complete answer are ignored.
    State feed(std::string_view bytes);
    // The connection ended: a body that runs to the connection's end is complete then,
    // one with a length or chunks that did not arrive whole has failed.
    State closed();

    State state() const { return state_; }
    int status() const { return status_; }
    // The first value of a header (name compared without case), blanks trimmed.
    std::string header(std::string_view name) const;
    const std::string& body() const { return body_; }
    // The body, moved out (so it is not held twice); empty afterwards.
    std::string takeBody() { return std::move(body_); }
    // Bytes held for the body: never more than its cap.
    std::size_t bodyCapacity() const { return body_.capacity(); }
    // The end of the body was announced (a length or chunks) and reached, or there is no
    // body at all.
    bool endMarked() const { return endMarked_; }
    const std::string& error() const { return error_; }

private:
    enum class Framing { None, Length, Chunked, UntilClose };
    enum class ChunkStep { Size, Data, DataEnd, Trailer };

    void fail(const char* why);
    void parseHead();
    void beginBody();
    void bodyBytes(std::string_view bytes);
    void chunkedBytes(std::string_view bytes);
    void finish(bool marked);
    bool take(std::string_view bytes);

    bool headRequest_;
    std::size_t bodyCap_;
    State state_ = State::Head;
    std::string pending_;  // head, or the current chunk-size or trailer line
    std::string headers_;  // "\n" + each header line + "\n", as received
    int status_ = 0;
    Framing framing_ = Framing::None;
    unsigned long long remaining_ = 0;  // bytes of the body or of the current chunk
    ChunkStep chunkStep_ = ChunkStep::Size;
    std::string body_;
    bool endMarked_ = false;
    std::string error_;
};

}  // namespace zarv
