#pragma once

#include "services/documents/pdf/pdf_element.h"
#include "services/documents/pdf/pdf_style.h"

#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <functional>

namespace zentrix::pdf {

// The page a header or footer is built for: its number in the document
// (from 1), the document's page count, and its number in its section.
struct PageInfo {
    int number = 1;
    int count = 1;
    int sectionPage = 1;
};

// A header or footer for a page; null for none on that page.
using PagePart = std::function<Node(const PageInfo &)>;

// Pages of one format whose body flows onto as many pages as it needs.
// A section starts on a new page.
struct Section {
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{36, 36, 36, 36};
    // At the top of the body, on every page (the header) and at the bottom
    // of the page (the footer); null functions for none.
    PagePart header;
    PagePart footer;
    Nodes body;
};

// One laid-out page.
struct Page {
    int section = 0;
    int sectionPage = 1;
    // What of the body goes on the page (null: nothing).
    Node body;
};

// A PDF document: sections laid out first (so the page count is known to
// every header and footer), then painted with QPdfWriter, one unit one
// point, the bundled fonts embedded.
class Document {
public:
    void setTitle(const QString &title) { m_title = title; }
    // Stored in the document's XMP metadata.
    void setAuthor(const QString &author) { m_author = author; }
    void addSection(Section section);

    // The pages, laid out on first use.
    const std::vector<Page> &pages() const;
    int pageCount() const { return int(pages().size()); }

    // The finished file; empty when it cannot be written (see error()).
    QByteArray toPdf() const;
    // Writes the file atomically (a QSaveFile): all of it or nothing.
    bool save(const QString &path) const;
    QString error() const { return m_error; }

private:
    void layout() const;
    QSizeF pageSize(const Section &section) const;
    qreal partHeight(const PagePart &part, const PageInfo &info, qreal width) const;

    QString m_title;
    QString m_author;
    std::vector<Section> m_sections;
    mutable std::vector<Page> m_pages;
    mutable bool m_laidOut = false;
    mutable QString m_error;
};

// "Pagina n / N" (separator " / ") or "Pagina n din N" (separator " din ").
QString pageLabel(const PageInfo &info, const QString &separator);

// The XMP packet with the document's title and author.
QByteArray xmpMetadata(const QString &title, const QString &author);

} // namespace zentrix::pdf
