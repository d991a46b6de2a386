#include "platform/system_time_servers.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringList>

#include "core/text.h"
#include "ports/own_files.h"

namespace zarv {
namespace {

const QString kService = QStringLiteral("org.freedesktop.timesync1");
const QString kPath = QStringLiteral("/org/freedesktop/timesync1");
const QString kInterface = QStringLiteral("org.freedesktop.timesync1.Manager");

constexpr std::size_t kConfigLimit = 256 * 1024;

// The files tried, in order; the first that names a server is used.
const char* const kConfigFiles[] = {
    "etc/chrony/chrony.conf",
    "etc/chrony.conf",
    "etc/ntpsec/ntp.conf",
    "etc/ntp.conf",
};

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

void addOnce(std::vector<std::string>& hosts, const std::string& host) {
    for (const std::string& h : hosts)
        if (lower(h) == lower(host))
            return;
    hosts.push_back(host);
}

// A host a server line may name: printable, no quotes or comment signs.
bool usableHost(const std::string& host) {
    if (host.empty() || host.size() > 253)
        return false;
    for (char c : host) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F || c == '"' || c == '#' || c == ';' || c == '/')
            return false;
    }
    return true;
}

std::vector<std::string> stringsOf(const QVariant& value) {
    std::vector<std::string> out;
    QStringList list;
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> list;
    else
        list = value.toStringList();
    for (const QString& s : list)
        out.push_back(s.trimmed().toStdString());
    return out;
}

}  // namespace

std::vector<std::string> ntpConfigServers(const std::string& text) {
    std::vector<std::string> hosts;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t comment = line.find_first_of("#!;%");
        if (comment != std::string::npos)
            line.resize(comment);
        std::vector<std::string> words;
        std::string word;
        for (char c : line) {
            if (isBlankInLine(c)) {
                if (!word.empty())
                    words.push_back(word);
                word.clear();
            } else {
                word.push_back(c);
            }
        }
        if (!word.empty())
            words.push_back(word);
        if (words.size() < 2)
            continue;
        const std::string keyword = lower(words[0]);
        if (keyword != "server" && keyword != "pool")
            continue;
        std::string host = words[1];
        if (!usableHost(host) || host.rfind("127.127.", 0) == 0)
            continue;
        // chrony's "port N" option: the server listens there, not on 123.
        for (std::size_t i = 2; i + 1 < words.size(); ++i) {
            const std::string& n = words[i + 1];
            if (lower(words[i]) != "port" || n.empty() || n.size() > 5 ||
                n.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const int port = std::stoi(n);
            if (port < 1 || port > 65535)
                continue;
            if (host.find(':') != std::string::npos && host[0] != '[')
                host = "[" + host + "]";
            host += ":" + std::to_string(port);
            break;
        }
        addOnce(hosts, host);
    }
    return hosts;
}

SystemTimeServers::SystemTimeServers() = default;

SystemTimeServers::SystemTimeServers(Options options) : options_(std::move(options)) {}

ConfiguredTimeServers SystemTimeServers::find() {
    ConfiguredTimeServers found = fromTimesyncd();
    if (found.hosts.empty())
        found = fromConfigFiles();
    return found;
}

ConfiguredTimeServers SystemTimeServers::fromTimesyncd() {
    ConfiguredTimeServers found;
    const bool ownBus = !options_.busAddress.isEmpty();
    const QString connectionName = QStringLiteral("zarv-time-servers");
    {
        const QDBusConnection bus =
            ownBus ? QDBusConnection::connectToBus(options_.busAddress, connectionName)
                   : QDBusConnection::systemBus();
        QVariantMap properties;
        if (bus.isConnected()) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("GetAll"));
            call << kInterface;
            const QDBusMessage reply = bus.call(call, QDBus::Block, options_.timeoutMs);
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                const QVariant all = reply.arguments().first();
                if (all.canConvert<QDBusArgument>())
                    all.value<QDBusArgument>() >> properties;
                else
                    properties = all.toMap();
            }
        }
        // The server it talks to now first, then the lists in the order timesyncd
        // itself prefers them.
        const QString current = properties.value(QStringLiteral("ServerName")).toString().trimmed();
        if (!current.isEmpty() && usableHost(current.toStdString()))
            addOnce(found.hosts, current.toStdString());
        for (const char* list : {"LinkNTPServers", "SystemNTPServers", "FallbackNTPServers"})
            for (const std::string& host : stringsOf(properties.value(QString::fromLatin1(list))))
                if (usableHost(host))
                    addOnce(found.hosts, host);
    }
    if (ownBus)
        QDBusConnection::disconnectFromBus(connectionName);
    if (!found.hosts.empty())
        found.from = "systemd-timesyncd";
    return found;
}

ConfiguredTimeServers SystemTimeServers::fromConfigFiles() {
    ConfiguredTimeServers found;
    std::string root = options_.configRoot;
    if (root.empty() || root.back() != '/')
        root += '/';
    for (const char* name : kConfigFiles) {
        const FileRead file = readRegularFile(root + name, kConfigLimit);
        if (file.status != FileRead::Status::Read)
            continue;
        found.hosts = ntpConfigServers(file.bytes);
        if (!found.hosts.empty()) {
            found.from = std::string("/") + name;
            return found;
        }
    }
    return found;
}

}  // namespace zarv
