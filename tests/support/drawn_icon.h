#pragma once

#include "widgets/theme/icons.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/theme.h"

#include <QAccessible>
#include <QList>
#include <QTextBlock>
#include <QTextDocument>

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace zentrix::testing {

// How far picture (what a grab shows, the icon's size) is from icon laid on
// background: the largest difference of one colour channel over all
// pixels (0 when it shows exactly that icon).
inline int iconDistance(const QImage &picture, const QImage &icon, const QColor &background)
{
    if (picture.size() != icon.size())
        return 255;
    QImage expected(icon.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(background);
    {
        QPainter painter(&expected);
        painter.drawImage(0, 0, icon);
    }
    int worst = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QColor a = picture.pixelColor(x, y);
            const QColor b = expected.pixelColor(x, y);
            worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
        }
    return worst;
}

// Whether picture shows icon on background, give or take the rounding of
// a blend.
inline bool showsIcon(const QImage &picture, const QImage &icon, const QColor &background)
{
    return iconDistance(picture, icon, background) <= 6;
}

// Whether label shows, and draws icon at its middle on what lies behind it
// (the colour at its corner).
inline bool labelShowsIcon(QLabel *label, const QImage &icon)
{
    if (!label || !label->isVisible())
        return false;
    const QImage whole = label->grab().toImage();
    const QRect middle(QPoint((whole.width() - icon.width()) / 2, (whole.height() - icon.height()) / 2), icon.size());
    return showsIcon(whole.copy(middle), icon, whole.pixelColor(0, 0));
}

// Whether a search field shows the magnifier in grey in front of its text.
inline bool fieldShowsSearchIcon(QLineEdit *field)
{
    const QList<QLabel *> pictures = field->findChildren<QLabel *>(QStringLiteral("fieldDecoration"));
    for (QLabel *picture : pictures)
        if (picture->isVisible() && picture->geometry().right() < field->width() / 2
            && labelShowsIcon(picture, makeIconPixmap(IconKind::search, AppTheme::textSecondary, 18).toImage()))
            return true;
    return false;
}

// Whether a search field leads with the magnifier as a picture only: the
// one picture before where its text starts, never taking the keyboard.
inline bool fieldLeadsWithSearchIcon(QLineEdit *field)
{
    const QList<QLabel *> pictures = field->findChildren<QLabel *>(QStringLiteral("fieldDecoration"));
    return fieldShowsSearchIcon(field) && pictures.size() == 1
           && field->textMargins().left() >= pictures.first()->geometry().right()
           && pictures.first()->focusPolicy() == Qt::NoFocus;
}

// The lines an empty list shows as drawn (a heading above the rest), or
// none unless its words read in the tree as the one text it was given and
// the open folder, large and light grey, stands above them.
struct EmptyLine {
    QString text;
    int weight = 0;
    int pixelSize = 0;
};
inline QList<EmptyLine> emptyLines(LoadStateView *body)
{
    auto *words = body->findChild<QLabel *>(QStringLiteral("emptyText"));
    if (!words || QAccessible::queryAccessibleInterface(words)->text(QAccessible::Name) != body->emptyText()
        || !labelShowsIcon(body->findChild<QLabel *>(QStringLiteral("emptyIcon")),
                           makeIconPixmap(IconKind::folderOpen, AppTheme::textFaint, 64).toImage()))
        return {};
    QTextDocument shown;
    shown.setHtml(words->text());
    QList<EmptyLine> lines;
    for (QTextBlock block = shown.firstBlock(); block.isValid(); block = block.next())
        lines << EmptyLine{block.text(), block.charFormat().fontWeight(), block.charFormat().font().pixelSize()};
    return lines;
}

} // namespace zentrix::testing
