#include "widgets/placeholder_page.h"

#include "core/app_context.h"
#include "core/navigator.h"
#include "widgets/card_button.h"
#include "widgets/page_bar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zentrix {

PlaceholderPage::PlaceholderPage(AppContext &context, const QString &title, QWidget *parent)
    : QWidget(parent), m_context(context), m_bar(new PageBar(this))
{
    m_bar->setTitle(title);
    m_bar->setBackVisible(true);
    connect(m_bar, &PageBar::backRequested, this, [this] {
        if (Navigator *navigator = m_context.navigator())
            navigator->pop();
    });
    auto *text = plainLabel(kComingSoon, this, QStringLiteral("color: #757575; font-size: 16px;"));
    text->setObjectName(QStringLiteral("comingSoonText"));
    text->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(text, 1);
}

} // namespace zentrix
