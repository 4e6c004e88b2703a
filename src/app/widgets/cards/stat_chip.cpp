#include "widgets/cards/stat_chip.h"

#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zentrix {

StatChip::StatChip(const QString &glyph, const QString &label, const QString &value, const Shades &shades,
                   QWidget *parent)
    : QFrame(parent), m_label(label)
{
    setObjectName(QStringLiteral("statChip"));
    setStyleSheet(QStringLiteral("QFrame#statChip { background: %1; border: 1px solid %2; border-radius: 16px; }")
                      .arg(AppTheme::css(shades.surface), AppTheme::css(shades.border)));
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("statChipIcon"));
    icon->setPixmap(glyphIcon(glyph, shades.text, 16).pixmap(16, 16));
    QLabel *caption = plainLabel(label + QStringLiteral(": "), this,
                                 AppTheme::textStyle(AppTheme::fontCaption, shades.text), QStringLiteral("statChipLabel"));
    markCaptionOfValue(caption);
    m_value = captionedValueLabel(label, value, this, QStringLiteral("statChipValue"),
                                  AppTheme::textStyle(AppTheme::fontCaption, shades.value, true));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(0);
    row->addWidget(icon);
    row->addSpacing(4);
    row->addWidget(caption);
    row->addWidget(m_value);
    setAccessibleName(label + QStringLiteral(": ") + value);
}

void StatChip::setValue(const QString &value)
{
    setCaptionedValue(m_value, m_label, value);
    setAccessibleName(m_label + QStringLiteral(": ") + value);
}

QString StatChip::value() const
{
    return m_value->text();
}

} // namespace zentrix
