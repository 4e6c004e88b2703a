#include "screens/fm/template_cards.h"

#include "widgets/glyph_icon.h"
#include "widgets/theme.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace zentrix::fm {

QString nivelLabel(NivelFM nivel)
{
    switch (nivel) {
    case NivelFM::primar:
        return QStringLiteral("Primar");
    case NivelFM::gim:
        return QStringLiteral("Gimnazial");
    case NivelFM::lic:
        return QStringLiteral("Liceal");
    case NivelFM::combinat:
        break;
    }
    return QStringLiteral("I-VIII (combinat)");
}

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
    QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid()) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            moment = date.startOfDay();
    }
    return moment.isValid() ? moment.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

bool TemplateListModel::isOpenable(int) const
{
    return false;
}

QList<CardAction> TemplateListModel::actions(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return {CardAction{kEdit, QStringLiteral("Editează"), false},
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
    case Qt::AccessibleTextRole:
        return item.denumire + QStringLiteral(", ") + nivelLabel(item.nivel) + QStringLiteral(", ") + details();
    default:
        return {};
    }
}

namespace {

CardDelegate::Metrics templateMetrics()
{
    CardDelegate::Metrics metrics;
    metrics.buttonSize = 32;
    metrics.iconSize = 20;
    return metrics;
}

} // namespace

TemplateCardDelegate::TemplateCardDelegate(QObject *parent) : CardDelegate(templateMetrics(), parent)
{
    setActionLook(TemplateListModel::kEdit, glyphs::kNotes, AppTheme::primary);
    setActionLook(TemplateListModel::kDuplicate, QStringLiteral("\u2398"), AppTheme::indigo);
    setActionLook(TemplateListModel::kDelete, glyphs::kDelete, AppTheme::error);
}

int TemplateCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const int name = QFontMetrics(card::font(option.font, AppTheme::fontBodyLarge, QFont::Bold)).height();
    const int line = QFontMetrics(card::font(option.font, AppTheme::fontCaption)).height();
    return 10 + name + 6 + line + 6 + 10;
}

void TemplateCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const QRect inner = content.adjusted(16, 10, -8, -10);
    const QFont nameFont = card::font(option.font, AppTheme::fontBodyLarge, QFont::Bold);
    const QFont small = card::font(option.font, AppTheme::fontCaption);
    const QFont chipFont = card::font(option.font, AppTheme::fontCaption, QFont::DemiBold);
    const int nameHeight = QFontMetrics(nameFont).height();
    const int lineHeight = QFontMetrics(small).height();
    card::paintLine(painter, QRect(inner.left(), inner.top(), inner.width(), nameHeight),
                    index.data(Qt::DisplayRole).toString(), nameFont, AppTheme::textPrimary);
    const NivelFM nivel = NivelFM(index.data(TemplateListModel::NivelRole).toInt());
    const QString label = nivelLabel(nivel);
    const int chipWidth = QFontMetrics(chipFont).horizontalAdvance(label) + 16;
    const QRect chip(inner.left(), inner.top() + nameHeight + 6, chipWidth, lineHeight + 6);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(nivelSurface(nivel));
    painter->drawRoundedRect(chip, 6, 6);
    painter->restore();
    card::paintLine(painter, chip, label, chipFont, nivelText(nivel), Qt::AlignCenter);
    card::paintLine(painter, QRect(chip.right() + 12, chip.top(), inner.right() - chip.right() - 12, chip.height()),
                    index.data(TemplateListModel::DetailsRole).toString(), small, AppTheme::textSecondary);
}

} // namespace zentrix::fm
