#include "services/documents/pdf/pdf_document.h"

#include "services/documents/pdf/pdf_fonts.h"
#include "services/documents/pdf/pdf_layout.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace zentrix::pdf {

namespace {

// A body that never ends would fill the disk; no document of the program
// comes near this.
constexpr int kMaxPages = 5000;

QString xmlText(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

void Document::addSection(Section section)
{
    m_sections.push_back(std::move(section));
    m_laidOut = false;
}

QSizeF Document::pageSize(const Section &section) const
{
    const QPageLayout layout(section.pageSize, section.orientation, QMarginsF());
    return layout.fullRectPoints().size();
}

qreal Document::partHeight(const PagePart &part, const PageInfo &info, qreal width) const
{
    if (!part)
        return 0;
    const Node node = part(info);
    return node ? node->measure(width).height() : 0;
}

void Document::layout() const
{
    m_pages.clear();
    for (size_t s = 0; s < m_sections.size(); ++s) {
        const Section &section = m_sections[s];
        const QSizeF size = pageSize(section);
        const qreal width = size.width() - section.margins.left() - section.margins.right();
        const qreal height = size.height() - section.margins.top() - section.margins.bottom();
        Node rest = std::make_shared<Column>(section.body);
        int sectionPage = 0;
        while (rest && int(m_pages.size()) < kMaxPages) {
            ++sectionPage;
            const int number = int(m_pages.size()) + 1;
            // The count is not known yet; a header's height does not depend on it.
            const PageInfo info{number, number, sectionPage};
            const qreal room = height - partHeight(section.header, info, width)
                - partHeight(section.footer, info, width);
            const Split part = rest->split(width, room, true);
            m_pages.push_back({int(s), sectionPage, part.head});
            rest = part.tail;
        }
    }
    m_laidOut = true;
}

const std::vector<Page> &Document::pages() const
{
    if (!m_laidOut)
        layout();
    return m_pages;
}

QByteArray Document::toPdf() const
{
    m_error.clear();
    if (!Fonts::available()) {
        m_error = QStringLiteral("Fonturile documentului nu au putut fi încărcate.");
        return {};
    }
    const std::vector<Page> &all = pages();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setTitle(m_title);
    writer.setCreator(QStringLiteral("ZENTRIX III"));
    if (!m_author.isEmpty())
        writer.setDocumentXmpMetadata(xmpMetadata(m_title, m_author));
    const Section empty;
    const Section &first = m_sections.empty() ? empty : m_sections.front();
    writer.setPageLayout(QPageLayout(first.pageSize, first.orientation, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        m_error = QStringLiteral("Documentul PDF nu a putut fi creat.");
        return {};
    }
    const int count = int(all.size());
    for (int i = 0; i < count; ++i) {
        const Page &page = all[size_t(i)];
        const Section &section = m_sections[size_t(page.section)];
        if (i > 0) {
            writer.setPageLayout(QPageLayout(section.pageSize, section.orientation, QMarginsF()));
            writer.newPage();
        }
        const QSizeF size = pageSize(section);
        const QRectF area = QRectF(QPointF(0, 0), size).marginsRemoved(section.margins);
        const PageInfo info{i + 1, count, page.sectionPage};
        qreal top = area.top();
        if (const Node header = section.header ? section.header(info) : nullptr) {
            const qreal h = header->measure(area.width()).height();
            header->paint(painter, QRectF(area.left(), top, area.width(), h));
            top += h;
        }
        if (const Node footer = section.footer ? section.footer(info) : nullptr) {
            const qreal h = footer->measure(area.width()).height();
            footer->paint(painter, QRectF(area.left(), area.bottom() - h, area.width(), h));
        }
        if (page.body) {
            const qreal h = page.body->measure(area.width()).height();
            painter.save();
            painter.setClipRect(QRectF(0, top, size.width(), size.height() - top));
            page.body->paint(painter, QRectF(area.left(), top, area.width(), h));
            painter.restore();
        }
    }
    if (!painter.end()) {
        m_error = QStringLiteral("Documentul PDF nu a putut fi creat.");
        return {};
    }
    return bytes;
}

bool Document::save(const QString &path) const
{
    const QByteArray bytes = toPdf();
    if (bytes.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_error = QStringLiteral("Fișierul PDF nu a putut fi scris.");
        return false;
    }
    return true;
}

QString pageLabel(const PageInfo &info, const QString &separator)
{
    return QStringLiteral("Pagina ") + QString::number(info.number) + separator + QString::number(info.count);
}

QByteArray xmpMetadata(const QString &title, const QString &author)
{
    const QString packet = QStringLiteral(
        "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
        " xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
        "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "   <dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
        "   <pdf:Producer>ZENTRIX III</pdf:Producer>\n"
        "  </rdf:Description>\n"
        " </rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>");
    return packet.arg(xmlText(title), xmlText(author)).toUtf8();
}

} // namespace zentrix::pdf
