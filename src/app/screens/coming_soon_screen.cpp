#include "screens/coming_soon_screen.h"

#include "widgets/zentrix_app_bar.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace zentrix {

ComingSoonScreen::ComingSoonScreen(AppContext &context, const QString &title, const QVariantMap &arguments,
                                   QWidget *parent)
    : QWidget(parent), m_title(title), m_arguments(arguments)
{
    setObjectName(QStringLiteral("comingSoon"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ZentrixAppBar(context, title, this));

    auto *card = new QFrame(this);
    card->setProperty("card", true);
    card->setFixedWidth(420);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(32, 28, 32, 28);
    auto *heading = new QLabel(title, card);
    heading->setObjectName(QStringLiteral("comingSoonTitle"));
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: #1565C0;"));
    auto *text = new QLabel(QStringLiteral("Disponibil în curând."), card);
    text->setObjectName(QStringLiteral("comingSoonText"));
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("font-size: 13px; color: #757575;"));
    cardColumn->addWidget(heading);
    cardColumn->addSpacing(8);
    cardColumn->addWidget(text);

    column->addStretch(1);
    column->addWidget(card, 0, Qt::AlignHCenter);
    column->addStretch(2);
}

} // namespace zentrix
