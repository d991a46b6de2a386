/*
 * Parses an HTTP answer from pieces of whatever size feed() is handed. Head bytes gather in
 * pending_ until headEnd() finds the empty line; parseHead() then takes the status and headers,
 * and beginBody() picks the framing that sends the rest to bodyBytes() or chunkedBytes(). Both
 * store through take(), which enforces the body's cap. pending_ holds first the head, then an
 * unfinished chunk line, so it must be emptied between the two. finish() and fail() end the
 * reading, and closed() settles what the connection's end means for an answer still open.
 */
#include "platform/http_reply.h"

#include <algorithm>
#include <cctype>

namespace zarv {
namespace {

constexpr std::size_t kLineCap = 1024;  // a chunk-size or trailer line, bytes

// A plain char may be negative, which tolower does not accept, hence the cast.
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // Lines are cut at the newline, so a "\r" before it is still there and goes here.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b) {
    // Sizes go first: std::equal gets no end for b and would read past a shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// Up to 18 decimal digits and nothing else; -1 otherwise.
long long decimal(std::string_view s) {
    // 18 digits stay below 10^18, which fits a long long, so the sum below cannot overflow.
    if (s.empty() || s.size() > 18)
        return -1;
    long long v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Up to 15 hexadecimal digits and nothing else; -1 otherwise.
long long hexadecimal(std::string_view s) {
    // 15 digits are 60 bits, so the value stays positive in a long long.
    if (s.empty() || s.size() > 15)
        return -1;
    long long v = 0;
    for (const char c : s) {
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (lower(c) >= 'a' && lower(c) <= 'f')      ? lower(c) - 'a' + 10
                                                                  : -1;
        if (d < 0)
            return -1;
        // "7f" gives 7, then 7 * 16 + 15 = 127.
        v = v * 16 + d;
    }
    return v;
}

// Just past the empty line that ends a head ("\n" alone ends a line as well), searching
// from `from`; npos when it has not arrived.
std::size_t headEnd(const std::string& s, std::size_t from) {
    for (std::size_t i = s.find('\n', from); i != std::string::npos; i = s.find('\n', i + 1)) {
        if (i + 1 < s.size() && s[i + 1] == '\n')
            return i + 2;
        if (i + 2 < s.size() && s[i + 1] == '\r' && s[i + 2] == '\n')
            return i + 3;
    }
    return std::string::npos;
}

}  // namespace

HttpReply::HttpReply(bool headRequest, std::size_t bodyCap)
    : headRequest_(headRequest), bodyCap_(bodyCap) {}

// A missing header and one with an empty value both give an empty string; beginBody() treats them
// alike.
std::string HttpReply::header(std::string_view name) const {
    std::string_view rest(headers_);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && sameName(trimmed(line.substr(0, colon)), name))
            return std::string(trimmed(line.substr(colon + 1)));
    }
    return {};
}

// Final: feed() reads only in Head and Body, so later bytes change nothing. The partial body is
// dropped with the state.
void HttpReply::fail(const char* why) {
    state_ = State::Failed;
    error_ = why;
    body_.clear();
    pending_.clear();
}

void HttpReply::finish(bool marked) {
    state_ = State::Done;
    endMarked_ = marked;
    pending_.clear();
}

bool HttpReply::take(std::string_view bytes) {
    if (body_.size() + bytes.size() > bodyCap_) {
        fail("the body is larger than allowed");
        return false;
    }
    // Grown by doubling, as a string grows, but never past the cap: an endless body holds
    // at most the cap, not nearly twice it.
    // (A string's own reserve may round up to twice what it held, so a fresh one is made.)
    const std::size_t needed = body_.size() + bytes.size();
    // With a capacity of 100, a cap of 150 and 101 bytes needed, doubling would ask for 200; the
    // cap makes it 150.
    if (needed > body_.capacity()) {
        std::string grown;
        grown.reserve(std::min(bodyCap_, std::max(needed, 2 * body_.capacity())));
        grown.append(body_);
        body_.swap(grown);
    }
    body_.append(bytes);
    return true;
}

HttpReply::State HttpReply::feed(std::string_view input) {
    std::string held;  // what followed a head, read on as body or as the next head
    std::string_view bytes = input;
    while (!bytes.empty()) {
        if (state_ == State::Body) {
            if (framing_ == Framing::Chunked)
                chunkedBytes(bytes);
            else
                bodyBytes(bytes);
            // The body readers use up all they were given or drop what lies past the end, so
            // nothing is left to loop for.
            break;
        }
        if (state_ != State::Head)
            break;
        // The longest ending, "\n\r\n", may be split between two calls. Stepping back three bytes
        // finds it without searching the whole head again.
        const std::size_t from = pending_.size() < 3 ? 0 : pending_.size() - 3;
        pending_.append(bytes);
        bytes = {};
        const std::size_t end = headEnd(pending_, from);
        if (end == std::string::npos) {
            // Stops a head that never ends from growing pending_ without limit.
            if (pending_.size() > kHeadCap)
                fail("the answer's head is too long");
            break;
        }
        // Checked again on the head alone, since a single large piece can bring an overlong head
        // together with its end. Body bytes behind the head do not count.
        if (end > kHeadCap) {
            fail("the answer's head is too long");
            break;
        }
        // Copied out before pending_ is cut, because these bytes already belong to the body or to
        // the next head.
        held = pending_.substr(end);
        pending_.resize(end);
        parseHead();
        if (state_ == State::Failed)
            break;
        pending_.clear();
        if (status_ < 200)
            headers_.clear();  // an interim answer: the real one follows
        else
            beginBody();
        bytes = held;
    }
    return state_;
}

void HttpReply::parseHead() {
    std::string_view head(pending_);
    const std::size_t first = head.find('\n');
    const std::string_view statusLine = trimmed(head.substr(0, first));
    // A copy, since feed() clears pending_ after the parse while header() is still asked later.
    headers_ = std::string(head.substr(first + 1));
    // "HTTP/1.1 200 OK": the code is the three digits after the first blank.
    if (statusLine.substr(0, 5) != "HTTP/") {
        fail("not an HTTP answer");
        return;
    }
    const std::size_t blank = statusLine.find(' ');
    const std::string_view code =
        blank == std::string_view::npos ? std::string_view() : statusLine.substr(blank + 1, 3);
    const long long value = decimal(code);
    // Without a blank, code is empty and the size test ends the condition before blank + 4 is
    // used. "HTTP/1.1 200" passes without a reason text; "HTTP/1.1 2000" fails on its fourth
    // digit.
    if (code.size() != 3 || value < 100 ||
        (statusLine.size() > blank + 4 && statusLine[blank + 4] != ' ')) {
        fail("not an HTTP answer");
        return;
    }
    status_ = static_cast<int>(value);
}

void HttpReply::beginBody() {
    // Comes before the headers are looked at, since these answers may announce a length that no
    // body follows.
    if (headRequest_ || status_ == 204 || status_ == 304) {
        finish(true);
        return;
    }
    std::string coding = header("Transfer-Encoding");
    std::transform(coding.begin(), coding.end(), coding.begin(), lower);
    if (!coding.empty()) {
        // The length, if any, does not count (an answer that says both is read by chunks).
        const bool chunked =
            coding.size() >= 7 && coding.compare(coding.size() - 7, 7, "chunked") == 0;
        // "gzip, chunked" is read by chunks; "gzip" alone has no end of its own and runs until the
        // connection closes.
        framing_ = chunked ? Framing::Chunked : Framing::UntilClose;
        chunkStep_ = ChunkStep::Size;
        state_ = State::Body;
        return;
    }
    // Every length the head announces must agree.
    long long length = -1;
    std::string_view rest(headers_);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos ||
            !sameName(trimmed(line.substr(0, colon)), "Content-Length"))
            continue;
        const long long v = decimal(trimmed(line.substr(colon + 1)));
        // 5 given twice is accepted, 5 and then 6 is not, nor is "5, 5" in one line.
        if (v < 0 || (length >= 0 && v != length)) {
            fail("the body's length is not a number");
            return;
        }
        length = v;
    }
    if (length < 0) {
        framing_ = Framing::UntilClose;
        state_ = State::Body;
        return;
    }
    if (static_cast<unsigned long long>(length) > bodyCap_) {
        fail("the body is larger than allowed");
        return;
    }
    // Finished here because no further byte may come; left in Body, closed() would report the body
    // as cut off.
    if (length == 0) {
        finish(true);
        return;
    }
    framing_ = Framing::Length;
    remaining_ = static_cast<unsigned long long>(length);
    state_ = State::Body;
}

void HttpReply::bodyBytes(std::string_view bytes) {
    if (framing_ == Framing::UntilClose) {
        take(bytes);
        return;
    }
    // Bytes beyond the announced length are dropped.
    const std::size_t n =
        static_cast<std::size_t>(std::min<unsigned long long>(remaining_, bytes.size()));
    if (!take(bytes.substr(0, n)))
        return;
    remaining_ -= n;
    if (remaining_ == 0)
        finish(true);
}

// For "5\r\nhello\r\n0\r\n\r\n" the steps are Size (5), Data (hello), DataEnd (empty line), Size
// (0), Trailer (empty line), and then the body is finished. Any step may stop midway and resume
// with the next call, as chunkStep_, remaining_ and pending_ keep the place.
void HttpReply::chunkedBytes(std::string_view bytes) {
    while (!bytes.empty() && state_ == State::Body) {
        if (chunkStep_ == ChunkStep::Data) {
            const std::size_t n =
                static_cast<std::size_t>(std::min<unsigned long long>(remaining_, bytes.size()));
            if (!take(bytes.substr(0, n)))
                return;
            bytes.remove_prefix(n);
            remaining_ -= n;
            if (remaining_ == 0)
                chunkStep_ = ChunkStep::DataEnd;
            continue;
        }
        // The other steps read one line each.
        const std::size_t newline = bytes.find('\n');
        // The line's start waits in pending_ for the next call to complete it.
        if (newline == std::string_view::npos) {
            pending_.append(bytes);
            if (pending_.size() > kLineCap)
                fail("a chunk line is too long");
            return;
        }
        pending_.append(bytes.substr(0, newline));
        bytes.remove_prefix(newline + 1);
        if (pending_.size() > kLineCap) {
            fail("a chunk line is too long");
            return;
        }
        std::string line;
        // Leaves pending_ empty for the next line.
        line.swap(pending_);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        switch (chunkStep_) {
            case ChunkStep::Size: {
                std::string_view size(line);
                size = trimmed(size.substr(0, size.find(';')));  // extensions are ignored
                const long long n = hexadecimal(size);
                if (n < 0) {
                    fail("a chunk size is not a number");
                    return;
                }
                // Refused on the announced size, before any of the chunk's data is stored.
                if (body_.size() + static_cast<unsigned long long>(n) > bodyCap_) {
                    fail("the body is larger than allowed");
                    return;
                }
                remaining_ = static_cast<unsigned long long>(n);
                chunkStep_ = n == 0 ? ChunkStep::Trailer : ChunkStep::Data;
                break;
            }
            case ChunkStep::DataEnd:
                // With size 3 and data "hello", "lo" is left on this line and gives the mismatch
                // away.
                if (!line.empty()) {
                    fail("a chunk runs past its size");
                    return;
                }
                chunkStep_ = ChunkStep::Size;
                break;
            case ChunkStep::Trailer:
                if (line.empty()) {
                    finish(true);  // the terminator: the body is whole
                    return;
                }
                // remaining_ counts the trailer's bytes here.
                remaining_ += line.size();
                // The count starts at 0, left there by the last chunk's size. It bounds the
                // trailer as a whole, where kLineCap bounds only one line.
                if (remaining_ > kHeadCap) {
                    fail("the answer's trailer is too long");
                    return;
                }
                break;
            // Data is handled at the top of the loop and does not get here.
            case ChunkStep::Data:
                break;
        }
    }
}

HttpReply::State HttpReply::closed() {
    if (state_ == State::Head) {
        fail(pending_.empty() ? "the connection closed without an answer"
                              : "the connection closed inside the answer's head");
    } else if (state_ == State::Body) {
        // Without an announced end, the close is the end, but the body stays unmarked as it may
        // have been cut short.
        if (framing_ == Framing::UntilClose)
            finish(false);
        else
            fail("the body was cut off");
    }
    return state_;
}

}  // namespace zarv
