#include "core/multipart_form.h"

#include <QRandomGenerator>

#include <utility>

namespace zentrix {

MultipartForm::MultipartForm()
{
    // 32 random bytes, as the boundary never appears in a part by chance.
    QByteArray random(32, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
    m_boundary = QByteArrayLiteral("boundary_.oOo._") + random.toBase64(QByteArray::Base64UrlEncoding
                                                                         | QByteArray::OmitTrailingEquals);
}

void MultipartForm::addPart(PartHeaders headers, QByteArray body)
{
    m_parts.append(Part{std::move(headers), std::move(body)});
}

void MultipartForm::addField(const QByteArray &name, QByteArray value)
{
    addPart({{QByteArrayLiteral("Content-Disposition"), QByteArrayLiteral("form-data; name=\"") + name + '"'}},
            std::move(value));
}

void MultipartForm::addFile(const QByteArray &name, const QByteArray &fileName, const QByteArray &contentType,
                            QByteArray bytes)
{
    addPart({{QByteArrayLiteral("Content-Disposition"),
              QByteArrayLiteral("form-data; name=\"") + name + QByteArrayLiteral("\"; filename=\"") + fileName + '"'},
             {QByteArrayLiteral("Content-Type"), contentType}},
            std::move(bytes));
}

QByteArray MultipartForm::contentType() const
{
    return QByteArrayLiteral("multipart/form-data; boundary=") + m_boundary;
}

QByteArray MultipartForm::body() const
{
    qsizetype size = m_boundary.size() + 8;
    for (const Part &part : m_parts) {
        size += m_boundary.size() + 8 + part.body.size();
        for (const auto &h : part.headers)
            size += h.first.size() + h.second.size() + 4;
    }
    QByteArray out;
    out.reserve(size);
    for (const Part &part : m_parts) {
        out += "--" + m_boundary + "\r\n";
        for (const auto &h : part.headers)
            out += h.first + ": " + h.second + "\r\n";
        out += "\r\n";
        out += part.body;
        out += "\r\n";
    }
    out += "--" + m_boundary + "--\r\n";
    return out;
}

} // namespace zentrix
