#include "screens/contracte/record_detail_kit.h"

#include "core/app_context.h"
#include "models/contracte/contracte_records.h"
#include "services/contracte/contracte_service.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zentrix::contracte {

DetailFrame makeDetailFrame(AppContext &context, QWidget *page, const QString &title)
{
    DetailFrame frame;
    frame.bar = new PageBar(page);
    frame.bar->setTint(AppTheme::hueIndigo, AppTheme::onPrimary);
    frame.bar->setTitle(title);
    frame.bar->setBackPops(context);
    frame.tabs = new QTabWidget(page);
    frame.tabs->setObjectName(QStringLiteral("detailTabs"));
    frame.tabs->setDocumentMode(true);
    frame.tabs->tabBar()->setExpanding(false);
    frame.tabs->tabBar()->setDrawBase(false);
    setTabBand(frame.tabs, AppTheme::hueIndigo);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(frame.bar);
    layout->addWidget(frame.tabs, 1);
    return frame;
}

QWidget *makeInfoTab(const QList<InfoRow> &rows, QWidget *parent)
{
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("detaliiTab"), column, QMargins(16, 16, 16, 16), 0);
    scroll->setParent(parent);
    QWidget *inner = column->parentWidget();
    for (int i = 0; i < rows.size(); ++i) {
        auto *row = new QWidget(inner);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 6, 0, 6);
        line->setSpacing(0);
        QLabel *label = plainLabel(rows.at(i).label, row);
        label->setFixedWidth(180);
        markCaptionOfValue(label);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setTextStyle(label, AppTheme::fontBody, QFont::Bold, AppTheme::textLabel);
        QLabel *value = captionedValueLabel(rows.at(i).label, rows.at(i).value, row, QStringLiteral("info_%1").arg(i));
        value->setWordWrap(true);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setTextStyle(value, AppTheme::fontBody, QFont::Normal, AppTheme::textPrimary);
        line->addWidget(label);
        line->addWidget(value, 1);
        column->addWidget(row);
    }
    column->addStretch();
    return scroll;
}

void replaceInfoTab(QTabWidget *tabs, const QList<InfoRow> &rows)
{
    const int current = tabs->currentIndex();
    QWidget *old = tabs->widget(0);
    const QString title = tabs->tabText(0);
    tabs->insertTab(0, makeInfoTab(rows, nullptr), title);
    tabs->removeTab(1);
    tabs->setCurrentIndex(current);
    if (old)
        old->deleteLater();
}

QString valoareText(std::optional<double> valoare, const QString &moneda)
{
    if (!valoare)
        return QStringLiteral("-");
    QString number = QLocale::c().toString(*valoare, 'f', QLocale::FloatingPointShortest);
    if (!number.contains(QLatin1Char('.')))
        number += QStringLiteral(".0");
    return number + QLatin1Char(' ') + moneda;
}

QString categorieText(const std::optional<QString> &tip, const std::optional<QString> &obiect)
{
    QString text = tip.value_or(QStringLiteral("-")) + QLatin1Char(' ');
    if (obiect)
        text += QStringLiteral("— ") + *obiect;
    return text;
}

void lookUpClient(PageWork &work, std::optional<int> clientId, std::function<void(std::optional<Client>)> then)
{
    if (!clientId) {
        then(std::nullopt);
        return;
    }
    const int id = *clientId;
    work.run<QList<Client>>(
        work.service<ContracteService>()->getClienti(),
        [id, then](const QList<Client> &clients) {
            for (const Client &c : clients)
                if (c.id == id) {
                    then(c);
                    return;
                }
            then(std::nullopt);
        },
        [then](const QString &) { then(std::nullopt); });
}

QString textOrDash(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("-");
}

} // namespace zentrix::contracte
