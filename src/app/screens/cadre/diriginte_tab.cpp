#include "screens/cadre/diriginte_tab.h"

#include "widgets/cards/card_list_view.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zentrix::cadre {

DiriginteTab::DiriginteTab(AppContext &context, const QString &objectName, const QString &listName, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_body(new LoadStateView(this)),
      m_content(new QWidget), m_contentLayout(new QVBoxLayout(m_content)), m_list(new CardListView(listName, m_content))
{
    setObjectName(objectName);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    m_contentLayout->addWidget(m_list, 1);
    m_body->setContent(m_content);
    connect(m_body, &LoadStateView::retryRequested, this, [this] { reload(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_body);
}

void DiriginteTab::editRow(int) {}

void DiriginteTab::showRegisterRows(CardListModel *rows, const QString &accessibleName)
{
    m_list->setAccessibleName(accessibleName);
    m_list->setCards(rows, new RowCardDelegate(m_list), false);
    connect(m_list, &CardListView::opened, this, [this](const QModelIndex &index) { editRow(index.row()); });
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (action == kEditAction)
            editRow(index.row());
    });
}

void DiriginteTab::setHeader(QWidget *header)
{
    m_header = header;
    m_contentLayout->insertWidget(0, header);
    reachAboveListFirst();
}

void DiriginteTab::addAboveList(QWidget *widget)
{
    m_contentLayout->insertWidget(m_contentLayout->indexOf(m_list), widget);
    reachAboveListFirst();
}

void DiriginteTab::reachAboveListFirst()
{
    // Tab reaches what stands above the list (the header band's buttons,
    // then the controls row) top down, then the list.
    const int listAt = m_contentLayout->indexOf(m_list);
    QList<QWidget *> stops;
    for (int i = 0; i < listAt; ++i) {
        QWidget *above = m_contentLayout->itemAt(i)->widget();
        if (!above)
            continue;
        for (QWidget *w = m_list->nextInFocusChain(); w && w != m_list; w = w->nextInFocusChain())
            if ((w == above || above->isAncestorOf(w)) && (w->focusPolicy() & Qt::TabFocus) && !stops.contains(w))
                stops << w;
    }
    if (stops.isEmpty())
        return;
    stops << m_list;
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
}

void DiriginteTab::takeListOut()
{
    m_contentLayout->removeWidget(m_list);
}

FormDialog::Options DiriginteTab::editorOptions(const QString &objectName, const QString &title, int minimumWidth)
{
    FormDialog::Options options;
    options.objectName = objectName;
    options.title = title;
    options.confirmText = QStringLiteral("Salvează");
    options.confirmName = QStringLiteral("saveButton");
    options.minimumWidth = minimumWidth;
    // A refused save reads as the failure's own text, no prefix before it.
    return options;
}

void DiriginteTab::runEditor(FormDialog *dialog, std::function<QCoro::Task<QString>(PageWork &)> save)
{
    // The dialog is the tab's child: its write never outlives the tab.
    dialog->setSubmit<QString>(m_context, std::move(save), [this](QString message) {
        SnackBar::success(this, message);
        reload();
    });
    dialog->open();
}

ProgressBand::ProgressBand(const QString &caption, const Look &look, QWidget *parent)
    : QFrame(parent), m_caption(caption), m_text(plainLabel(QString(), this,
                                                             AppTheme::textStyle(AppTheme::fontBodyLarge, look.text, true),
                                                             QStringLiteral("progressText"))),
      m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("progressBand"));
    setSurface(this, {look.surface});
    auto *icon = new QLabel(this);
    icon->setPixmap(glyphIcon(look.glyph, look.text, 22).pixmap(22, 22));
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    setBarColors(m_bar, look.track, look.bar);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(icon);
    row->addWidget(m_text, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    column->addLayout(row);
    column->addWidget(m_bar);
    setCounts(0, 0);
}

void ProgressBand::setCounts(int complete, int total)
{
    m_text->setText(m_caption + QString::number(complete) + QStringLiteral(" / ") + QString::number(total));
    m_bar->setValue(total > 0 ? int(qint64(complete) * 1000 / total) : 0);
    m_bar->setAccessibleName(m_text->text());
}

QString ProgressBand::text() const
{
    return m_text->text();
}

int ProgressBand::permille() const
{
    return m_bar->value();
}

} // namespace zentrix::cadre
