#include "widgets/controls/action_menu.h"

#include "widgets/accessible_marks.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHBoxLayout>
#include <QLabel>
#include <QModelIndex>
#include <QPointer>
#include <QStyleOptionMenuItem>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidgetAction>
#include <QWindow>

namespace zentrix {

namespace {

constexpr char kDangerProperty[] = "dangerAction";
constexpr char kSubtitleProperty[] = "menuSubtitle";

} // namespace

QString rowMenuName(const QModelIndex &row)
{
    QString name = row.data(Qt::AccessibleTextRole).toString();
    if (name.isEmpty())
        name = row.data(Qt::DisplayRole).toString();
    return QStringLiteral("Acțiuni pentru ") + spokenWords(name.simplified());
}

ActionMenu::ActionMenu(const QString &forWhat, QWidget *parent) : QMenu(parent)
{
    setAccessibleName(spokenWords(forWhat));
    installAccessibility();
}

QAction *ActionMenu::addDisabledAction(const QIcon &icon, const QString &text, const QString &subtitle)
{
    auto *action = new QWidgetAction(this);
    action->setText(text);
    action->setIcon(icon);
    action->setProperty(kSubtitleProperty, subtitle);
    // Drawn as the other entries are, with the line under the text.
    auto *entry = new QWidget(this);
    entry->setObjectName(QStringLiteral("menuEntryWithSubtitle"));
    auto *row = new QHBoxLayout(entry);
    row->setContentsMargins(8, 4, 16, 4);
    row->setSpacing(8);
    auto *iconLabel = new QLabel(entry);
    iconLabel->setPixmap(icon.pixmap(18, 18));
    iconLabel->setFixedSize(18, 18);
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(1);
    QLabel *title = plainLabel(text, entry, {}, QStringLiteral("menuEntryTitle"));
    setTextStyle(title, AppTheme::fontBody, QFont::Normal, AppTheme::textMuted);
    QLabel *line = plainLabel(subtitle, entry, {}, QStringLiteral("menuEntrySubtitle"));
    setTextStyle(line, AppTheme::fontBadge, QFont::Normal, AppTheme::textMuted);
    texts->addWidget(title);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    action->setDefaultWidget(entry);
    action->setEnabled(false);
    addAction(action);
    return action;
}

void ActionMenu::addEntries(const QList<MenuEntry> &entries)
{
    for (const MenuEntry &entry : entries) {
        QAction *action = nullptr;
        if (!entry.unavailable.isEmpty())
            action = addDisabledAction(entry.icon, entry.text, entry.unavailable);
        else if (entry.danger)
            action = addDangerAction(entry.text);
        else
            action = addAction(entry.icon, entry.text);
        action->setObjectName(entry.objectName);
        if (entry.unavailable.isEmpty() && entry.run)
            connect(action, &QAction::triggered, this, entry.run);
    }
}

QString ActionMenu::subtitleOf(const QAction *action)
{
    return action ? action->property(kSubtitleProperty).toString() : QString();
}

QAction *ActionMenu::addDangerAction(const QString &text)
{
    QAction *action = addAction(glyphIcon(glyphs::kDelete, AppTheme::errorStrong, 18), text);
    action->setProperty(kDangerProperty, true);
    return action;
}

bool ActionMenu::isDanger(const QAction *action)
{
    return action && action->property(kDangerProperty).toBool();
}

void ActionMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    if (!isDanger(action))
        return;
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        option->palette.setColor(role, AppTheme::errorStrong);
}

} // namespace zentrix
