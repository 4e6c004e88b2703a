#include "widgets/pages/placeholder_page.h"

#include "core/app_context.h"
#include "core/navigator.h"
#include "widgets/pages/page_bar.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/theme.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace zentrix {

QWidget *comingSoonBody(const QString &title, QWidget *parent)
{
    auto *body = new QWidget(parent);
    auto *card = new QFrame(body);
    card->setProperty("card", true);
    card->setFixedWidth(420);
    auto *heading = plainLabel(title, card, AppTheme::textStyle(AppTheme::fontDialogTitle, AppTheme::primary, true),
                               QStringLiteral("comingSoonTitle"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    auto *text = plainLabel(kComingSoon, card, AppTheme::textStyle(AppTheme::fontBody, AppTheme::textSecondary),
                            QStringLiteral("comingSoonText"));
    text->setAlignment(Qt::AlignCenter);

    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(32, 28, 32, 28);
    cardColumn->addWidget(heading);
    cardColumn->addSpacing(8);
    cardColumn->addWidget(text);

    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(card, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return body;
}

PlaceholderPage::PlaceholderPage(AppContext &context, const QString &title, QWidget *parent)
    : QWidget(parent), m_context(context), m_bar(new PageBar(this))
{
    m_bar->setTitle(title);
    m_bar->setBackPops(m_context);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(comingSoonBody(title, this), 1);
}

} // namespace zentrix
