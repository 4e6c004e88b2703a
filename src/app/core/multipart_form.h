#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace zentrix {

// A multipart/form-data body: parts of text fields and files, each with
// its own headers, between lines of a random boundary.
class MultipartForm {
public:
    using PartHeaders = QList<QPair<QByteArray, QByteArray>>;

    MultipartForm();

    // A part with the given headers, in order (Content-Disposition, …).
    void addPart(PartHeaders headers, QByteArray body);
    // A text field: Content-Disposition: form-data; name="name".
    void addField(const QByteArray &name, QByteArray value);
    // A file: Content-Disposition: form-data; name="name"; filename="fileName",
    // then its Content-Type. The file name must already be safe to quote.
    void addFile(const QByteArray &name, const QByteArray &fileName, const QByteArray &contentType,
                 QByteArray bytes);

    const QByteArray &boundary() const { return m_boundary; }
    // "multipart/form-data; boundary=…"
    QByteArray contentType() const;
    // The whole body, the closing boundary included.
    QByteArray body() const;
    bool isEmpty() const { return m_parts.isEmpty(); }

private:
    struct Part {
        PartHeaders headers;
        QByteArray body;
    };
    QByteArray m_boundary;
    QList<Part> m_parts;
};

} // namespace zentrix
