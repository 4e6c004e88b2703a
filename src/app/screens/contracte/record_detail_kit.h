#pragma once

#include "models/contracte/contracte_records.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QTabWidget;
class QWidget;

namespace zentrix {
class AppContext;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

// What the detail pages of contracts, letters and reports share: the
// indigo bar with its tab band, and the "Detalii" tab of label / value rows.

// One row of the "Detalii" tab.
struct InfoRow {
    QString label;
    QString value;
};

// The bar and the tabs of a detail page, laid out on page.
struct DetailFrame {
    PageBar *bar = nullptr;
    QTabWidget *tabs = nullptr;
};
DetailFrame makeDetailFrame(AppContext &context, QWidget *page, const QString &title);

// A scrolling list of rows: the label in a grey bold column 180 px wide,
// the value beside it (plain text, wrapped). Row i's value is named
// "info_<i>".
QWidget *makeInfoTab(const QList<InfoRow> &rows, QWidget *parent);

// Puts a new "Detalii" tab (first of tabs) in place of the one shown, with
// rows: the record changed while the page was open.
void replaceInfoTab(QTabWidget *tabs, const QList<InfoRow> &rows);

// The value of a sum: a plain decimal with at least one fractional digit
// (1500 as 1500.0), a space, the currency; "-" without a value.
QString valoareText(std::optional<double> valoare, const QString &moneda);
// "tip — obiect": the type (else "-"), a space, then "— " and the object
// when there is one.
QString categorieText(const std::optional<QString> &tip, const std::optional<QString> &obiect);
// The text, or "-" when absent.
QString textOrDash(const std::optional<QString> &text);
// The client whose id is clientId, read from the unit's clients, handed
// to then (none without an id, when the read fails or none matches).
void lookUpClient(PageWork &work, std::optional<int> clientId, std::function<void(std::optional<Client>)> then);

// Whether the text is there and not empty.
inline bool hasText(const std::optional<QString> &text) { return text && !text->isEmpty(); }

} // namespace zentrix::contracte
