#pragma once

// The lines the request log writes while the capture lives: the
// "zentrix.http" category is switched on at its info level and its messages
// are kept instead of printed; every other message goes on as before.

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zentrix::testing {

class HttpLogCapture {
public:
    HttpLogCapture()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&HttpLogCapture::handle);
        QLoggingCategory::setFilterRules(QStringLiteral("zentrix.http.info=true"));
    }
    ~HttpLogCapture()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    HttpLogCapture(const HttpLogCapture &) = delete;
    HttpLogCapture &operator=(const HttpLogCapture &) = delete;

    QString text() const { return m_lines.join(QLatin1Char('\n')); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        HttpLogCapture *self = s_current;
        if (self && context.category && QByteArray(context.category) == "zentrix.http")
            self->m_lines.append(message);
        else if (self && self->m_previous)
            self->m_previous(type, context, message);
    }

    static inline HttpLogCapture *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

} // namespace zentrix::testing
