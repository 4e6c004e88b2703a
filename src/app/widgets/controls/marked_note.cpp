#include "widgets/controls/marked_note.h"

#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace zentrix {

MarkedNote::MarkedNote(const QString &glyph, const QString &text, const Colors &colors, const QString &objectName,
                       QWidget *parent)
    // The mark is the note's sign: it reads at 3:1 on the note's fill,
    // deepened in its own hue where it would not.
    : QFrame(parent),
      m_mark(glyphIcon(glyph, AppTheme::readable(colors.mark, colors.fill, AppTheme::kIconContrast).ink, kMarkSize))
{
    setObjectName(objectName);
    setSurface(this, Surface{colors.fill, colors.border, 8, 0});
    auto *row = new QHBoxLayout(this);
    // The mark's room at the left, the words beside it.
    row->setContentsMargins(kPadding + kMarkSize + kGap, kPadding, kPadding, kPadding);
    row->setSpacing(0);
    if (!text.trimmed().isEmpty()) {
        m_text = plainLabel(text, this, {}, objectName + QStringLiteral("Text"));
        m_text->setWordWrap(true);
        setSurface(m_text, Surface{QColor(), QColor(), 0, 0, false, AppTheme::textPrimary});
        row->addWidget(m_text, 1);
    } else {
        row->addStretch(1);
    }
    setMinimumHeight(kMarkSize + 2 * kPadding);
}

QRect MarkedNote::markRect() const
{
    // Level with the first line of the words.
    const int line = m_text ? m_text->fontMetrics().height() : kMarkSize;
    const int top = kPadding + std::max(0, (line - kMarkSize) / 2);
    return QRect(kPadding, top, kMarkSize, kMarkSize);
}

void MarkedNote::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    m_mark.paint(&painter, markRect());
}

} // namespace zentrix
