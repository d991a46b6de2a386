// Starts tests/timesync/http_server.py on 127.0.0.1 for one test and talks to it through
// its routes file and request log.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zarv {

// What the server is to answer for one path. Untouched, it is a plain 200 with an empty body.
// `mode` is handed on as it stands, so a misspelt one is not noticed on this side.
struct Route {
    int status = 200;
    QByteArray body;
    QString mode = "normal";  // see http_server.py
    int chunk = 100;          // chunked modes: bytes of body per chunk
    int cutAt = 0;            // chunked_cut: bytes of the chunked stream sent
    QString date;             // the Date header, when not the server's own
    std::vector<std::pair<QString, QString>> headers;
};

struct LoggedRequest {
    std::string method;
    std::string path;
    bool proxy = false;
    std::string host;
};

// The two processes share only files in a temporary folder: this side rewrites the routes, the
// server appends to the log. The port comes once, over standard output. Routes can therefore be
// changed while the server runs.
class LocalHttpServer {
public:
    // `tls`: HTTPS, with a self-signed certificate no client trusts.
    explicit LocalHttpServer(bool tls = false) {
        // The routes file has to exist before the process starts, even if it holds no route yet.
        write();
        // Keeps error output away from standard output, where the first line is read as the port.
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        // The system's Python starts quickest; any python3 on the path will do.
        const QString python =
            QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : "python3";
        process_.start(python, {QString(ZARV_TEST_DATA) + "/http_server.py",
                                QString::fromStdString(folder_.file("routes.json")),
                                QString::fromStdString(folder_.file("log.jsonl")),
                                tls ? QStringLiteral("--tls") : QString()});
        // Waits for output and not just for the start, because the port is known only once the
        // server prints it. On failure the test is marked as failed and port_ stays 0.
        if (!process_.waitForStarted(10000) || !process_.waitForReadyRead(10000)) {
            ADD_FAILURE() << "the test HTTP server did not start";
            return;
        }
        port_ = process_.readLine().trimmed().toInt();
    }
    // Waits for the process to end, so it no longer uses the folder when folder_ is destroyed.
    ~LocalHttpServer() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    // "127.0.0.1:port", a host for addresses without a scheme.
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

    // Replaces an earlier route for the same path. The new file is in place when this returns, so
    // a test can send its request straight away.
    void set(const std::string& path, const Route& route) {
        routes_[QString::fromStdString(path)] = toJson(route);
        write();
    }
    void set(const std::string& path, const std::string& body) {
        Route r;
        r.body = QByteArray::fromStdString(body);
        set(path, r);
    }
    void remove(const std::string& path) {
        routes_.remove(QString::fromStdString(path));
        write();
    }

    // Reads the whole log afresh, in the order it was written. Before the first request there may
    // be no file, which gives an empty list.
    std::vector<LoggedRequest> requests() const {
        std::vector<LoggedRequest> out;
        QFile log(QString::fromStdString(folder_.file("log.jsonl")));
        if (!log.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray& line : log.readAll().split('\n')) {
            // Splitting after the final newline leaves an empty last piece, which is no request.
            if (line.trimmed().isEmpty())
                continue;
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            out.push_back({o["method"].toString().toStdString(), o["path"].toString().toStdString(),
                           o["proxy"].toBool(), o["host"].toString().toStdString()});
        }
        return out;
    }
    std::string logText() const {
        QFile log(QString::fromStdString(folder_.file("log.jsonl")));
        return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string();
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const LoggedRequest& r : requests())
            out.push_back(r.path);
        return out;
    }

private:
    // The body travels as hex because JSON strings hold text and not raw bytes: "Hi" becomes
    // "4869". `date` is left out when empty, so the server uses its own.
    static QJsonObject toJson(const Route& r) {
        QJsonObject o;
        o["status"] = r.status;
        o["body_hex"] = QString::fromLatin1(r.body.toHex());
        o["mode"] = r.mode;
        o["chunk"] = r.chunk;
        o["cut_at"] = r.cutAt;
        if (!r.date.isEmpty())
            o["date"] = r.date;
        // A JSON object holds one value per name, so of two headers with the same name the later
        // one is sent.
        QJsonObject headers;
        for (const auto& [name, value] : r.headers)
            headers[name] = value;
        o["headers"] = headers;
        return o;
    }
    // Writes the full table each time. The file is closed before the rename so that its contents
    // are flushed, and both names are in one folder, which lets the rename swap them in a single
    // step.
    void write() {
        QFile f(QString::fromStdString(folder_.file("routes.json.tmp")));
        if (f.open(QIODevice::WriteOnly))
            f.write(QJsonDocument(routes_).toJson());
        f.close();
        // Renamed into place, so the server never reads half a file.
        std::error_code ec;
        std::filesystem::rename(folder_.file("routes.json.tmp"), folder_.file("routes.json"), ec);
    }

    // Declared before process_, so it is destroyed after it.
    TempFolder folder_;
    QJsonObject routes_;
    QProcess process_;
    int port_ = 0;
};

}  // namespace zarv
