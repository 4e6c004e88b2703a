#include "screens/fm/template_cards.h"

#include "core/json.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zentrix::fm {

QColor nivelSurface(NivelFM nivel)
{
    switch (nivel) {
    case NivelFM::primar:
        return AppTheme::levelPrimarSurface;
    case NivelFM::gim:
        return AppTheme::levelGimSurface;
    case NivelFM::lic:
        return AppTheme::levelLicSurface;
    case NivelFM::combinat:
        break;
    }
    return AppTheme::levelCombinatSurface;
}

QColor nivelText(NivelFM nivel)
{
    switch (nivel) {
    case NivelFM::primar:
        return AppTheme::levelPrimarText;
    case NivelFM::gim:
        return AppTheme::levelGimText;
    case NivelFM::lic:
        return AppTheme::levelLicText;
    case NivelFM::combinat:
        break;
    }
    return AppTheme::levelCombinatText;
}

QString modificatText(const std::optional<QString> &dataModificare)
{
    if (!dataModificare)
        return QString();
    const QString text = dataModificare->trimmed();
    const std::optional<QDateTime> moment = json::parseIsoMoment(text);
    return moment ? moment->toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

bool TemplateListModel::isOpenable(int) const
{
    return false;
}

QList<CardAction> TemplateListModel::actions(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    // The row does not open: Return and Space run its edit, never its
    // deletion.
    return {CardAction{.id = kEdit, .name = QStringLiteral("Editează"), .main = true},
            CardAction{kDuplicate, QStringLiteral("Duplică (creează unul nou cu aceleași discipline)"), false},
            CardAction{kDelete, QStringLiteral("Șterge"), false}};
}

QVariant TemplateListModel::itemData(const TemplateDisciplineSummary &item, int, int role) const
{
    const auto details = [&item] {
        QString text = QString::number(item.nrDiscipline) + QStringLiteral(" discipline");
        const QString when = modificatText(item.dataModificare);
        if (!when.isEmpty())
            text += QStringLiteral("  ·  Modificat: ") + when;
        return text;
    };
    switch (role) {
    case Qt::DisplayRole:
        return item.denumire;
    case NivelRole:
        return int(item.nivel);
    case DetailsRole:
        return details();
    case CellsRole:
        return cellTexts(item);
    case Qt::AccessibleTextRole:
        return item.denumire + QStringLiteral(", ") + nivelLabel(item.nivel) + QStringLiteral(", ") + details();
    default:
        return {};
    }
}

QStringList TemplateListModel::cellTexts(const TemplateDisciplineSummary &item)
{
    return {QString(), item.denumire, nivelLabel(item.nivel), QString::number(item.nrDiscipline),
            modificatText(item.dataModificare)};
}

QList<TableColumn> TemplateColumns::columns()
{
    return {{QStringLiteral("Acțiuni"), 3 * 32 + 2 * TableRowDelegate::kPadding, false},
            {QStringLiteral("Denumire"), 280, true},
            {QStringLiteral("Nivel"), 150, false},
            {QStringLiteral("Nr. discipline"), 130, false},
            {QStringLiteral("Modificat"), 150, false}};
}

TemplateTableDelegate::TemplateTableDelegate(QObject *parent)
    : TableRowDelegate(TemplateColumns::columns(), TemplateListModel::CellsRole, parent)
{
    setActionLook(TemplateListModel::kEdit, glyphs::kNotes, AppTheme::primary);
    setActionLook(TemplateListModel::kDuplicate, QStringLiteral("\u2398"), AppTheme::indigo);
    setActionLook(TemplateListModel::kDelete, glyphs::kDelete, AppTheme::error);
}

void TemplateTableDelegate::paintCell(QPainter *painter, const QRect &cell, int column, const QString &text,
                                      const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (column != TemplateColumns::Nivel) {
        TableRowDelegate::paintCell(painter, cell, column, text, option, index);
        return;
    }
    // The level's label in a small box tinted in the level's colour.
    const NivelFM nivel = NivelFM(index.data(TemplateListModel::NivelRole).toInt());
    const QFont chipFont = card::font(option.font, AppTheme::fontCaption, QFont::DemiBold);
    const int height = QFontMetrics(chipFont).height() + 6;
    const int width = std::min(cell.width(), QFontMetrics(chipFont).horizontalAdvance(text) + 16);
    const QRect chip(cell.left(), cell.top() + (cell.height() - height) / 2, width, height);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(nivelSurface(nivel));
    painter->drawRoundedRect(chip, 6, 6);
    painter->restore();
    card::paintLine(painter, chip, text, chipFont, nivelText(nivel), Qt::AlignCenter);
}

} // namespace zentrix::fm
