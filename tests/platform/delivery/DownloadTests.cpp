// SPDX-License-Identifier: MIT
// Downloads from a server on this machine that misbehaves in all possible ways.
#include "platform/delivery/Download.h"
#include "platform/delivery/FetchRules.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTcpServer>
#include <QTcpSocket>

using namespace quoddle;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/// Sends the bytes that were set for a path, unchanged.
class Server : public QTcpServer {
public:
    Server() {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(*socket); });
        });
    }
    QUrl url(const QString& path) const { return QUrl(u"http://127.0.0.1:%1%2"_s.arg(serverPort()).arg(path)); }

    QHash<QByteArray, QByteArray> answers;
    QByteArray endless; ///< the path whose answer never ends
    QByteArray lastRequest;
    bool closes = true; ///< whether the connection is closed behind an answer

private:
    void answer(QTcpSocket& socket) {
        lastRequest = socket.readAll();
        const QByteArray path = lastRequest.split(' ').value(1);
        socket.write(answers.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"));
        if (path == endless)
            connect(&socket, &QTcpSocket::bytesWritten, this, [&socket] { socket.write(QByteArray(1 << 16, 'x')); });
        else if (closes)
            socket.disconnectFromHost();
    }
};

class Download : public ::testing::Test {
protected:
    void SetUp() override { qputenv("QUODDLE_HTTP_ON_LOOPBACK", "1"); }
    void TearDown() override { qunsetenv("QUODDLE_HTTP_ON_LOOPBACK"); }

    /// The downloaded text, or "error: …".
    QString fetched(const QUrl& url, qint64 maximum = 100, std::chrono::milliseconds silence = 10s, std::chrono::milliseconds whole = 0ms) {
        QBuffer buffer(&bytes);
        bytes.clear();
        buffer.open(QIODevice::WriteOnly);
        const auto outcome = download({.url = url, .maximumSize = maximum, .silence = silence, .wholeTime = whole}, buffer);
        return outcome ? QString::fromUtf8(bytes) : "error: "_L1 + outcome.error();
    }

    Server server;
    QByteArray bytes;
};

TEST_F(Download, TakesWhatTheServerHas) {
    server.answers = {{"/a", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"},
                      {"/chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nhel\r\n2\r\nlo\r\n0\r\n\r\n"},
                      {"/moved", "HTTP/1.1 302 Found\r\nLocation: /a\r\nContent-Length: 0\r\n\r\n"},
                      {"/until-the-end", "HTTP/1.1 200 OK\r\n\r\nhello"}};
    for (const auto* path : {"/a", "/chunked", "/moved", "/until-the-end"})
        EXPECT_EQ(fetched(server.url(QString::fromUtf8(path))), u"hello"_s) << path;
    EXPECT_TRUE(server.lastRequest.toLower().contains("accept-encoding: identity")) << server.lastRequest.constData();
    EXPECT_EQ(fetched(server.url(u"/a"_s), 5), u"hello"_s);
}

TEST_F(Download, HasAnEndWhateverTheServerDoes) {
    server.answers = {{"/a", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"},
                      {"/endless", "HTTP/1.1 200 OK\r\n\r\nx"},
                      {"/short", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nhello"},
                      {"/circle", "HTTP/1.1 302 Found\r\nLocation: /circle\r\nContent-Length: 0\r\n\r\n"},
                      {"/file", "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n"},
                      {"/elsewhere", "HTTP/1.1 302 Found\r\nLocation: http://192.0.2.1/a\r\nContent-Length: 0\r\n\r\n"},
                      {"/nothing", "HTTP/1.1 204 No Content\r\n\r\n"},
                      {"/noise", "hello\r\n\r\n"}};
    const QUrl byName(u"http://localhost:%1/a"_s.arg(server.serverPort()));
    server.answers.insert("/by-name", "HTTP/1.1 302 Found\r\nLocation: " + byName.toEncoded() + "\r\nContent-Length: 0\r\n\r\n");
    server.endless = "/endless";
    EXPECT_EQ(fetched(server.url(u"/a"_s), 4), u"error: The server sends more than was announced."_s);
    EXPECT_EQ(fetched(server.url(u"/endless"_s), 1 << 20), u"error: The server sends more than was announced."_s);
    EXPECT_LE(bytes.size(), 1 << 20);
    for (const auto* path : {"/short", "/circle", "/file", "/elsewhere", "/by-name", "/nothing", "/noise", "/missing"})
        EXPECT_TRUE(fetched(server.url(QString::fromUtf8(path))).startsWith("error: "_L1)) << path;
    EXPECT_EQ(bytes, "");
    server.closes = false;
    EXPECT_EQ(fetched(server.url(u"/short"_s), 100, 50ms), u"error: The server did not answer in time."_s);
    EXPECT_EQ(fetched(server.url(u"/endless"_s), qint64(1) << 40, 10s, 100ms), u"error: The download took too long."_s);
    Server closed;
    const QUrl nobody = closed.url(u"/a"_s);
    closed.close();
    EXPECT_TRUE(fetched(nobody).startsWith("error: "_L1));
}

TEST_F(Download, FetchesOverHTTPSAndFromThisMachine) {
    const struct {
        const char* url;
        bool may, mayWithoutTest;
    } cases[] = {
        {"https://example.com/feed.xml", true, true}, {"https://user:word@example.com/", false, false},
        {"https:///feed.xml", false, false},          {"http://example.com/", false, false},
        {"http://127.0.0.1:8000/", true, false},      {"http://[::1]/", true, false},
        {"http://localhost/", false, false},          {"http://127.0.0.1.example.com/", false, false},
        {"ftp://127.0.0.1/", false, false},           {"file:///etc/passwd", false, false},
        {"data:text/plain,x", false, false},          {"", false, false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(mayBeFetched(QUrl(QString::fromUtf8(each.url))), each.may) << each.url;
    qunsetenv("QUODDLE_HTTP_ON_LOOPBACK");
    for (const auto& each : cases)
        EXPECT_EQ(mayBeFetched(QUrl(QString::fromUtf8(each.url))), each.mayWithoutTest) << each.url;
    server.answers = {{"/a", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"}};
    EXPECT_TRUE(fetched(server.url(u"/a"_s)).startsWith("error: "_L1));
    EXPECT_EQ(server.lastRequest, "");
}

} // namespace
