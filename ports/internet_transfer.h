// The program's one way onto the internet: HTTP requests, one at a time, each with a
// request timeout and a size cap for its kind of body. Plain C++, so the internet
// functions' logic can drive it; the real driver is QtInternetTransfer
// (qt_internet_transfer.h), tests use scripted ones.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace zarv {

// What a body is for; each kind has its own largest acceptable size.
enum class BodyKind {
    Text,         // a date line, an availability code, a newsflash, a newsletter part
    DstText,      // the daylight-saving information text
    Picture,      // the newsletter's picture
    ProgramFile,  // a program file the user installs
};

// Largest acceptable body of each kind, bytes. A larger body is a failed transfer.
constexpr std::size_t bodyCap(BodyKind kind) {
    switch (kind) {
        case BodyKind::Text:
            return 64 * 1024;
        case BodyKind::DstText:
            return 256 * 1024;  // more than one 32,767-byte record holds: the writer says no
        case BodyKind::Picture:
            return 2 * 1024 * 1024;
        case BodyKind::ProgramFile:
            return 64 * 1024 * 1024;
    }
    return 0;
}

// Fewer bytes than any program's header: an answer this short is no program file.
constexpr std::size_t kSmallestProgramFile = 64;
inline bool plausibleProgramFile(const std::string& bytes) {
    return bytes.size() >= kSmallestProgramFile;
}

struct TransferRequest {
    enum class Method {
        Get,         // the body
        DateHeader,  // a HEAD request; the answer is the value of the reply's Date header
    };
    // "host/path", or a whole "http://..." or "https://..." address; an address without
    // a scheme is asked over "http://". An empty address fails.
    std::string address;
    BodyKind kind = BodyKind::Text;
    Method method = Method::Get;
};

struct TransferResult {
    bool ok = false;
    // The whole body, exactly as received (or the Date header's value).
    std::string body;
    // Why it failed, in English, for tests and diagnostics.
    std::string error;
    // The reply's Content-Type header; empty when it had none.
    std::string contentType{};
    // An https:// request refused because the server's certificate does not prove who
    // it is: why, in the TLS library's words ("The certificate is self-signed, and
    // untrusted"). Such a request always fails; there is no way to accept it anyway.
    std::string certificateProblem{};
};

class InternetTransfer {
public:
    // The result is handed over: a program file's body is moved on, never copied.
    using Done = std::function<void(TransferResult)>;
    virtual ~InternetTransfer() = default;

    // 0 the system's internet settings, 1 direct, 2 the named proxy ("host:port").
    virtual void setAccess(int accessType, const std::string& proxy) = 0;
    virtual int accessType() const = 0;
    // Seconds a later request may take in all before it fails.
    virtual void setRequestTimeout(int seconds) = 0;

    // Starts a request; `done` runs exactly once, later, with the whole body or the
    // failure. A request only succeeds with a 2xx answer whose body arrived whole and
    // within the cap; redirects are not followed. A request while another one runs
    // fails.
    virtual void open(const TransferRequest& request, Done done) = 0;
    // Stops the request in progress: its `done` runs with a failure before this returns.
    // Harmless when none runs.
    virtual void cancel() = 0;
    virtual bool busy() const = 0;
};

}  // namespace zarv
